/*
 * Filters typed keys, replaces and pads text, and converts between text and numbers. tz_SetZero
 * and tz_SetSpace build on vn_Replace and vn_SetStrB through fill, while tz_FormatComma parses
 * with parseLenientNumber, rounds down and groups the digits. Fractional values are carried as
 * whole ten-thousandths in an int64_t. Several functions change their text argument in place, even
 * when they fail.
 */
#include "ostrand/TextUtil.h"

#include <limits>

#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "platform/Cp932.h"
#include "platform/NumberText.h"

namespace ostrand {
namespace {

bool inRange(int32_t c, int32_t lo, int32_t hi) { return c >= lo && c <= hi; }

bool isSymbol(int32_t c) {
    return c == 13 || inRange(c, 33, 38) || inRange(c, 40, 47) || inRange(c, 58, 64) ||
           inRange(c, 91, 96) || inRange(c, 123, 126) || inRange(c, 161, 165);
}

// Commas are dropped before padding: "1,234" at width 6 with '0' gives "001234". If the digits do
// not fit, as at width 3, the original text comes back with its commas. A width of 0 or less only
// strips commas.
std::string fill(const std::string& text, int32_t width, char pad) {
    std::string plain = text;
    vn_Replace(plain, ",", "", "1");
    if (width <= 0) return plain;
    if (!vn_SetStrB(plain, std::string_view(&pad, 1), width, "1")) return text;
    return plain;
}

// "###,###,##0" of a whole number.
std::string groupDigits(int64_t value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the most negative value has one too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
        // that is before i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

int64_t floorToWhole(int64_t tenThousandths) {
    int64_t whole = tenThousandths / 10000;
    // Division truncates toward zero, so a negative remainder needs one step down: -15000 (-1.5)
    // gives -1, then -2.
    if (tenThousandths % 10000 < 0) --whole;
    return whole;
}

}  // namespace

bool vn_ChkKeyAscii(int32_t& keyAscii, const std::string& kana, const std::string& digits,
                    const std::string& letters, const std::string& symbols) {
    const int32_t c = keyAscii;
    const std::string* gate = nullptr;
    if (inRange(c, 48, 57))
        gate = &digits;
    else if (inRange(c, 65, 90) || inRange(c, 97, 122))
        gate = &letters;
    else if (inRange(c, 166, 223))
        gate = &kana;
    else if (isSymbol(c))
        gate = &symbols;
    // Code 22 (Ctrl+V) and 39 (apostrophe) are refused whatever the switches say. A group is
    // blocked only by exactly "0"; codes in no group, such as backspace, pass. Enter (13) counts
    // as a symbol and is blocked with them.
    const bool refused = c == 22 || c == 39 || (gate != nullptr && *gate == "0");
    if (refused) keyAscii = 0;
    return !refused;
}

bool vn_Replace(std::string& text, std::string_view search, std::string_view replacement,
                std::string_view mode) {
    // An empty search text would match at every position, and the loop below would not end.
    if (search.empty()) return true;
    std::size_t at = text.find(search);
    while (at != std::string::npos) {
        text.replace(at, search.size(), replacement);
        if (mode == "0") break;
        // The search resumes after the inserted text, so replacing "a" with "aa" does not match
        // its own output.
        at = text.find(search, at + replacement.size());
    }
    return true;
}

// Pads to a total width in bytes, on the left for mode "1" and on the right for "2": "12" with '0'
// and width 5 becomes "00012" or "12000". Invalid arguments, or a text already longer than width,
// clear the text.
bool vn_SetStrB(std::string& text, std::string_view pad, int32_t width, std::string_view mode) {
    const int64_t length = static_cast<int64_t>(text.size());
    if (pad.size() != 1 || width < length || (mode != "1" && mode != "2")) {
        text.clear();
        return false;
    }
    const std::string pads(static_cast<std::size_t>(width - length), pad[0]);
    text = mode == "1" ? pads + text : text + pads;
    return true;
}

// Here count is the number of pad characters to add, not a final width, and the pad may be one
// character of several bytes.
bool vn_SetStr(std::string& text, std::string_view pad, int32_t count, std::string_view mode) {
    if (cp932CharCount(pad) != 1 || count < 0 || (mode != "1" && mode != "2")) {
        text.clear();
        return false;
    }
    std::string pads;
    for (int32_t i = 0; i < count; ++i) pads += pad;
    text = mode == "1" ? pads + text : text + pads;
    return true;
}

std::string tz_SetZero(const std::string& text, int32_t width) { return fill(text, width, '0'); }
std::string tz_SetSpace(const std::string& text, int32_t width) { return fill(text, width, ' '); }

// Returns ten-thousandths, so "1,234.5" gives 12345000. Text that is no number gives nullopt,
// while a number out of range throws.
std::optional<int64_t> parseLenientNumber(std::string_view text) {
    const std::optional<platform::DecimalText> number =
        platform::splitDecimal(blankTrimmed(text), platform::DigitGroups::Allowed);
    if (!number) return std::nullopt;
    const std::optional<int64_t> units = platform::fixed4Units(*number);
    if (!units) throw RuntimeError(rterr::Overflow);
    return units;
}

std::string tz_FormatComma(std::string& text) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return {};
    std::optional<int64_t> number;
    try {
        number = parseLenientNumber(trimmed);
    } catch (const RuntimeError&) {
        return trimmed;  // beyond the fixed-point range: shown as stored
    }
    if (number) {
        const int64_t whole = floorToWhole(*number);
        // The caller's text becomes the plain whole number while the grouped form is returned:
        // "1234567.8" leaves "1234567" and returns "1,234,567". On the other paths text is
        // untouched.
        text = std::to_string(whole);
        return groupDigits(whole);
    }
    // A text that is no number is shown as it stands, so that a stored
    // record with such a field still opens and keeps it.
    return trimmed;
}

// Reads leading digits after spaces and one sign, and stops at the first other character: "12abc"
// gives 12 and "abc" gives 0.
int32_t valInt(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // One above the int32_t maximum is let through because -2147483648 is valid; the positive
        // case is caught after the sign is applied. Checking at each digit also keeps value from
        // overflowing.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            throw RuntimeError(rterr::Overflow);
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) throw RuntimeError(rterr::Overflow);
    return static_cast<int32_t>(value);
}

}  // namespace ostrand
