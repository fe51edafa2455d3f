/*
 * Turns CP932 report fields into display text, with numbers rounded to whole units and grouped by
 * thousands. Numbers stay digit strings throughout, so their length can't overflow an integer.
 * Whatever doesn't parse as a number is shown unchanged through fieldText.
 */
#include "printing/FillHelpers.h"

#include <string>

#include "ui/QtText.h"

namespace ostrand {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9, or there was none: "999" becomes "1000" and "" becomes
    // "1".
    digits.insert(digits.begin(), '1');
}

}  // namespace

QString formatThousands(std::string_view field) {
    std::string_view s = field;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        for (const char c : part)
            if (!isDigit(c)) return false;
        return true;
    };
    if ((whole.empty() && decimals.empty()) || !allDigits(whole) || !allDigits(decimals))
        return fieldText(field);

    std::string digits(whole);
    // The first decimal alone decides, and the sign plays no part, so halves round away from zero:
    // "-1234.5" ends as "-1,235".
    if (!decimals.empty() && decimals.front() >= '5') increment(digits);
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);

    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // Tested after rounding, so "-0.4" shows as "0".
    if (negative && digits != "0") out.insert(out.begin(), '-');
    return QString::fromLatin1(out);
}

QString fieldText(std::string_view field) { return ui::fromCp932(field); }

QString trimmedName(std::string_view field) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    return ui::fromCp932(field);
}

}  // namespace ostrand
