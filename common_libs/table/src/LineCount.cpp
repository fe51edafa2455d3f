// Counting the lines of a table file, so that the caller can size its array.
#include <string>

#include "Brn_Table.h"
#include "TableFile.h"
#include "platform/TextLines.h"

namespace {
// Lines longer than this still count once.
constexpr std::size_t kCountLineMax = 4095;
}  // namespace

TZ_EXPORT int32_t BNT_RecordGet(const char* path, int32_t* lineCount) {
    if (lineCount == nullptr) return -2;
    std::ifstream in;
    if (!brn_table::openTableFile(path, in)) return -2;
    *lineCount = 0;
    platform::LineReader reader(in, kCountLineMax);
    std::string line;
    while (true) {
        switch (reader.next(line)) {
            case platform::LineStatus::Ok:
            case platform::LineStatus::TooLong:
                ++*lineCount;
                break;
            case platform::LineStatus::End:
                return 0;
            case platform::LineStatus::ReadError:
                return -2;
        }
    }
}
