// The code table file (comma-separated, seven fields a line), read by the
// library itself for the names of prefectures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tzlh {

struct CodeRow {
    std::string tableNo;
    int32_t number = 0;
    std::string codeKind;
    std::string code;
    std::string name;
    std::string longName;
    std::string extra;
};

// Loads the code table: 0, -1 missing, -2 cannot be read, -3 a line with
// fewer than seven fields, a bad number or a field longer than its slot.
int32_t loadCodeTable(std::string_view cp932Path, std::vector<CodeRow>& rows);

// The first row whose code kind begins with `codeKind` and whose code begins
// with `code` (each compared over the length of the given text).
std::optional<std::size_t> findCode(const std::vector<CodeRow>& rows, std::string_view codeKind,
                                    std::string_view code);

// Splits at commas, a run of commas counting as one separator.
std::vector<std::string_view> splitFields(std::string_view line);

inline constexpr std::string_view kPrefectureCodeKind = "todoufuken_cd";

}  // namespace tzlh
