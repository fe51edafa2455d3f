// Counting the lines of a table file, so that the caller can size its array.
#include "Brn_Table.h"
#include "TableFile.h"
#include "platform/TextLines.h"

TZ_EXPORT int32_t BNT_RecordGet(const char* path, int32_t* lineCount) {
    if (lineCount == nullptr) return -2;
    std::ifstream in;
    if (!brn_table::openTableFile(path, in)) return -2;
    *lineCount = 0;
    const std::optional<std::size_t> lines = platform::countLines(in);
    if (!lines || *lines > INT32_MAX) return -2;
    *lineCount = static_cast<int32_t>(*lines);
    return 0;
}
