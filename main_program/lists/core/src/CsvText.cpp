/*
 * Turns trimmed record fields into CSV values and joins them into a row.
 */
#include "ostrand/CsvText.h"

#include <algorithm>

#include "ostrand/Sjis.h"

namespace ostrand::csv {

std::string_view textValue(std::string_view field) { return blankTrimmed(field); }

std::string numberValue(std::string_view field) {
    const std::string_view text = blankTrimmed(field);
    std::string_view digits = text;
    std::string sign;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        if (digits.front() == '-') sign = "-";
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string(text);
    // At least one digit stays: "-007" gives "-7", and "000" drops two zeros and gives "0".
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // A zero carries no sign, so "-00" gives "0".
    if (digits == "0") sign.clear();
    return sign + std::string(digits);
}

void appendValue(std::string& row, std::string_view value, bool first) {
    if (!first) row += ',';
    // Only a value with a comma, quote or line break is quoted, its own quotes doubled: a"b
    // becomes "a""b".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += value;
        return;
    }
    row += '"';
    for (const char c : value) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

}  // namespace ostrand::csv
