/*
 * Parses decimal text into integers without consulting the locale. leadingNumber takes whatever
 * number starts a text and clamps it to 32 bits, while splitDecimal accepts or rejects the text as
 * a whole. Its parts go to fixed4Units, which scales them to ten-thousandths in an int64_t and
 * gives nullopt when they do not fit.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// On overflow value holds a wrapped result, so the caller has to drop it.
bool timesTenPlus(int64_t& value, int digit) {
    return !__builtin_mul_overflow(value, 10, &value) &&
           !__builtin_add_overflow(value, digit, &value);
}

}  // namespace

int32_t leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // 2147483648, the magnitude of the int32_t minimum. Clamping after each digit also keeps n *
    // 10 far from int64_t overflow, however long the text.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), kLimit);
    if (negative) return static_cast<int32_t>(-n);
    // The positive side ends one lower: "2147483648" gives 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(n, kLimit - 1));
}

std::optional<DecimalText> splitDecimal(std::string_view text, DigitGroups groups) {
    const char* p = text.data();
    const char* const end = p + text.size();
    DecimalText number;
    if (p != end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
    std::size_t digits = 0;
    // Commas stay in the returned view but count as no digit, so "," alone is refused.
    const auto run = [&](bool commas) {
        const char* from = p;
        for (; p != end; ++p) {
            if (isDigit(*p))
                ++digits;
            else if (!(commas && *p == ','))
                break;
        }
        return std::string_view(from, static_cast<std::size_t>(p - from));
    };
    number.whole = run(groups == DigitGroups::Allowed);
    if (p != end && *p == '.') {
        ++p;
        number.fraction = run(false);
    }
    // "5." and ".5" pass; "", "-" and "." have no digit and fail, as does "5 " for its unread
    // space.
    if (p != end || digits == 0) return std::nullopt;
    return number;
}

std::optional<int64_t> fixed4Units(const DecimalText& number) {
    const std::string_view kept = number.fraction.substr(0, 4);
    int64_t units = 0;
    // Up to 14 whole digits and 4 decimals stay within the range.
    if (number.whole.size() <= 14) {
        for (char c : number.whole)
            if (c != ',') units = units * 10 + (c - '0');
        for (std::size_t i = 0; i < 4; ++i)
            units = units * 10 + (i < kept.size() ? kept[i] - '0' : 0);
    } else {
        for (char c : number.whole)
            if (c != ',' && !timesTenPlus(units, c - '0')) return std::nullopt;
        for (std::size_t i = 0; i < 4; ++i)
            if (!timesTenPlus(units, i < kept.size() ? kept[i] - '0' : 0)) return std::nullopt;
    }
    // Digits past the fourth decimal: round half to even.
    if (number.fraction.size() > 4) {
        const std::string_view rest = number.fraction.substr(4);
        const int first = rest.front() - '0';
        const bool moreAfter = rest.find_first_not_of('0', 1) != std::string_view::npos;
        if (first > 5 || (first == 5 && (moreAfter || units % 2 != 0))) {
            if (units == std::numeric_limits<int64_t>::max()) return std::nullopt;
            ++units;
        }
    }
    // units is never negative, so the negation cannot overflow.
    return number.negative ? -units : units;
}

}  // namespace platform
