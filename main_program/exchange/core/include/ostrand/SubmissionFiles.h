// What the prefecture's intake and save screens share about the insurers'
// submission files: their name patterns, which match without regard to
// letter case (media are often vfat), the check of a copy onto the file
// itself, and the widening of the older household and member layouts.
// Texts and paths are code page 932 unless said otherwise.
#pragma once

#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand::submission {

// Form kind 0 for every kind.
inline constexpr int kAllKinds = 0;

// The pattern of the prefecture's submission files of a form kind (0 to 3)
// for the survey year of the settings ("TZ_R05_13*_SE.txt",
// "TZ_R05_13*_*.txt"); empty for another kind.
std::string filePattern(int formKind);

// The form kind of a submission file by the end of its name ("_SE.txt" in
// any letter case); nullptr for any other name.
const rec::FormKind* kindOfName(std::string_view name);

// The name after the last separator of a path.
std::string baseName(std::string_view path);
// A folder and a name joined with exactly one '/'.
std::string joinName(std::string_view folder, std::string_view name);

// True when both paths name one existing file (device and inode).
bool isSameFile(const std::string& pathA, const std::string& pathB);

// A line of the older layout of its kind with the entries the current one
// adds (household: persons 10 to 12, numbered and otherwise blank; member:
// three blank household entries); any other line as it is.
std::string widenedLine(const rec::FormKind& kind, std::string_view line);

// The file's bytes with every line of the older layout widened and every
// line ended by CR LF; false, `out` untouched, when no line is older.
bool widenFile(const rec::FormKind& kind, std::string_view bytes, std::string& out);

}  // namespace ostrand::submission
