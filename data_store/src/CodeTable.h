// The code table, read by the library itself for the names of prefectures
// with the plain table reader it shares with the reception program.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tzlh {

class CodeTable {
  public:
    // Loads the code table sized by its line count: 0, -2 when its lines
    // cannot be counted, -6 when it fails to load.
    int32_t load(std::string_view cp932Path);

    // The long name of the first row whose code kind begins with `codeKind`
    // and whose code begins with `code` (each compared over the length of
    // the given text).
    std::optional<std::string_view> longName(std::string_view codeKind,
                                             std::string_view code) const;

  private:
    std::vector<char> rows_;
    int32_t count_ = 0;
};

inline constexpr std::string_view kPrefectureCodeKind = "todoufuken_cd";

}  // namespace tzlh
