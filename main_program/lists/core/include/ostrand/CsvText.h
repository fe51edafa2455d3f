// Values and rows of the prefecture's CSV files: a field trimmed of ASCII
// blanks, the whole-number form of the two counted items, and the quoting
// that keeps a value holding a separator in one column. Texts are code page
// 932 bytes; no trail byte of a double-byte character is ever a comma, a
// double quote, CR or LF, so the byte tests are safe.
#pragma once

#include <string>
#include <string_view>

namespace ostrand::csv {

// A field as written: leading and trailing ASCII blanks removed, nothing
// else changed (leading zeros, signs and inner blanks stay).
std::string_view textValue(std::string_view field);

// A counted item (A17, D00): empty when blank, a whole number without
// leading zeros when the trimmed field is one ("05" -> "5", "-07" -> "-7"),
// otherwise the trimmed field unchanged.
std::string numberValue(std::string_view field);

// Appends one value to a row, with a comma before it unless it is the
// first; a value holding a comma, a double quote, CR or LF is quoted with
// its double quotes doubled, every other value stands as it is.
void appendValue(std::string& row, std::string_view value, bool first);

}  // namespace ostrand::csv
