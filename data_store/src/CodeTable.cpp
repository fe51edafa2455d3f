#include "CodeTable.h"

#include <array>
#include <fstream>

#include "FileAccess.h"
#include "Numbers.h"
#include "Status.h"
#include "platform/TextLines.h"

namespace tzlh {
namespace {

constexpr std::size_t kMaxLine = 4095;
constexpr std::size_t kFields = 7;
// Text capacity of the slots of a code table row (slot width less the NUL).
constexpr std::array<std::size_t, kFields> kCapacity{3, 0, 30, 3, 100, 100, 12};

}  // namespace

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t comma = line.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        if (end > pos) fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

int32_t loadCodeTable(std::string_view cp932Path, std::vector<CodeRow>& rows) {
    const std::optional<std::string> native = existingFile(cp932Path);
    if (!native) return kNotFound;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    platform::LineReader reader(in, kMaxLine);
    std::string line;
    for (;;) {
        const platform::LineStatus st = reader.next(line);
        if (st == platform::LineStatus::End) return kOk;
        if (st == platform::LineStatus::ReadError) return kIoError;
        if (st == platform::LineStatus::TooLong) return kBadContent;
        const std::vector<std::string_view> f = splitFields(line);
        if (f.size() < kFields) return kBadContent;
        for (std::size_t i = 0; i < kFields; ++i)
            if (i != 1 && f[i].size() > kCapacity[i]) return kBadContent;
        const std::optional<int32_t> number = parseWholeNumber(f[1]);
        if (!number) return kBadContent;
        rows.push_back(CodeRow{std::string(f[0]), *number, std::string(f[2]), std::string(f[3]),
                               std::string(f[4]), std::string(f[5]), std::string(f[6])});
    }
}

std::optional<std::size_t> findCode(const std::vector<CodeRow>& rows, std::string_view codeKind,
                                    std::string_view code) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].codeKind.starts_with(codeKind) && rows[i].code.starts_with(code)) return i;
    return std::nullopt;
}

}  // namespace tzlh
