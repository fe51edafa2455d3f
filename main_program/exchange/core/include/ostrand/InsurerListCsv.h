// The prefecture's insurer list as a CSV file: its fixed name, its heading
// line and one line of fifteen fields per management record, in table
// order, and the write that replaces an earlier file only once the new one
// is whole. Texts are code page 932; lines end in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "ostrand/InsurerList.h"
#include "ostrand/TableTypes.h"

namespace ostrand::hoklist {

// The file in a chosen folder: era name, era year and
// "_HOKENSYA_LIST.csv", after one separator unless the folder ends in one.
std::string csvPath(std::string_view folder, std::string_view eraName, std::string_view eraYear);

// The heading line and every record's line, each ended by CR LF. Fields 4
// to 7 come from the first insurer-information row of the record's key and
// name; an insurer without received forms has its eight count fields empty.
std::string csvText(const KnrTableT& knr, const HokenInfoTableT& info,
                    std::string_view prefectureNo, const CodeNameLookup& names);

// Writes the bytes to `cp932Path` through a temporary file renamed over it;
// false (errno set) when any step failed, the earlier file then untouched.
bool writeCsv(const std::string& cp932Path, std::string_view bytes);

}  // namespace ostrand::hoklist
