/*
 * Turns item texts into numbers for the checks. split trims blanks and takes the text apart; the
 * parts become either a Fixed4, a scaled 64-bit integer, or a double. Text that is no number gives
 * an empty optional or a TypeMismatch error, depending on the function, and a value too large for
 * Fixed4 raises Overflow. readNumber only notes both, and its accessors raise them when the value
 * is asked for.
 */
#include "ostrand/CheckNumbers.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "platform/NumberText.h"

namespace ostrand {
namespace {

[[noreturn]] void overflow() { throw RuntimeError(rterr::Overflow); }

// The parts of a numeric text of the checks' grammar: no digit groups.
std::optional<platform::DecimalText> split(std::string_view text) {
    return platform::splitDecimal(blankTrimmed(text));
}

// Powers of ten that a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Whole numbers up to this convert to a double exactly.
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

}  // namespace

Fixed4 Fixed4::fromInt(int64_t whole) {
    int64_t units = 0;
    if (__builtin_mul_overflow(whole, kScale, &units)) overflow();
    return Fixed4(units);
}

// The smallest int64 is refused as well, which keeps the range of sums symmetric around zero.
Fixed4 Fixed4::operator+(Fixed4 other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum) ||
        sum == std::numeric_limits<int64_t>::min())
        overflow();
    return Fixed4(sum);
}

Fixed4 Fixed4::operator-(Fixed4 other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference) ||
        difference == std::numeric_limits<int64_t>::min())
        overflow();
    return Fixed4(difference);
}

double Fixed4::toDouble() const {
    // Two exact doubles divided round once, to the nearest of the quotient.
    const uint64_t magnitude =
        units_ < 0 ? 0 - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    // Above 2^53 units the conversion could round once and the division again, so larger values go
    // through their decimal text.
    if (magnitude <= kExactMantissa) return static_cast<double>(units_) / kScale;
    const std::string t = text();
    double value = 0;
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -3.5 gives -4. Division cuts
// toward zero, so a correction moves away from zero.
int64_t Fixed4::roundedHalfEven() const {
    const int64_t whole = units_ / kScale;
    const int64_t rest = std::llabs(units_ % kScale);
    const int64_t away = units_ < 0 ? -1 : 1;
    if (rest > kScale / 2 || (rest == kScale / 2 && whole % 2 != 0)) return whole + away;
    return whole;
}

// The magnitude is unsigned so that negating even the smallest int64 cannot overflow. The sign is
// written separately, as -0.05 has a whole part of 0.
std::string Fixed4::text() const {
    const uint64_t magnitude =
        units_ < 0 ? 0 - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    std::string out = units_ < 0 ? "-" : "";
    out += std::to_string(magnitude / kScale);
    uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        // Adding the scale keeps leading zeros: with a scale of 10000, a fraction of 500 becomes
        // "10500", then "0500" and finally "05".
        std::string digits = std::to_string(fraction + kScale).substr(1);
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

bool isNumericText(std::string_view text) { return split(text).has_value(); }

// Empty for text that is no number, but an exception for a number that does not fit.
std::optional<Fixed4> parseNumericText(std::string_view text) {
    const std::optional<platform::DecimalText> parts = split(text);
    if (!parts) return std::nullopt;
    const std::optional<int64_t> units = platform::fixed4Units(*parts);
    if (!units) overflow();
    return Fixed4::fromUnits(*units);
}

// An overflow is only marked here, with 0 as the value, so a caller can look at blank and numeric
// first.
NumberReading readNumber(std::string_view text) {
    NumberReading reading;
    reading.blank = blankTrimmed(text).empty();
    const std::optional<platform::DecimalText> parts = split(text);
    if (!parts) return reading;
    reading.numeric = true;
    const std::optional<int64_t> units = platform::fixed4Units(*parts);
    reading.overflows = !units;
    reading.value = Fixed4::fromUnits(units.value_or(0));
    return reading;
}

Fixed4 NumberReading::valueOrZero() const {
    if (overflows) overflow();
    return value;
}

Fixed4 NumberReading::numericValue() const {
    if (!numeric) throw RuntimeError(rterr::TypeMismatch);
    return valueOrZero();
}

Fixed4 numericValue(std::string_view text) {
    const std::optional<Fixed4> value = parseNumericText(text);
    if (!value) throw RuntimeError(rterr::TypeMismatch);
    return *value;
}

// The range is tested after rounding: "2147483647.4" still fits, while "2147483647.5" rounds up to
// the even number and overflows.
int32_t toInt32(std::string_view text) {
    const int64_t whole = numericValue(text).roundedHalfEven();
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        overflow();
    return static_cast<int32_t>(whole);
}

std::optional<double> numericDouble(std::string_view text) {
    const std::optional<platform::DecimalText> parts = split(text);
    if (!parts) return std::nullopt;
    // Up to 15 significant digits and 22 decimals: the digits as a whole
    // number over a power of ten, both exact, divided with one rounding.
    if (parts->fraction.size() < std::size(kExactTens)) {
        uint64_t mantissa = 0;
        int significant = 0;
        for (std::string_view digits : {parts->whole, parts->fraction})
            for (char c : digits) {
                // Leading zeros do not count as significant, even behind the point: "0.05" gives
                // mantissa 5, divided by 100.
                if (mantissa == 0 && c == '0') continue;
                // The break leaves only the inner loop, but significant stays above 15, so the
                // short way is not taken.
                if (++significant > 15) break;
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            }
        if (significant <= 15) {
            const double value = static_cast<double>(mantissa) / kExactTens[parts->fraction.size()];
            return parts->negative ? -value : value;
        }
    }
    // Rebuilt from the parts because std::from_chars takes no plus sign or leading blanks.
    std::string normal = parts->negative ? "-" : "";
    normal += parts->whole.empty() ? std::string_view("0") : parts->whole;
    if (!parts->fraction.empty()) normal.append(".").append(parts->fraction);
    double value = 0;
    std::from_chars(normal.data(), normal.data() + normal.size(), value);
    return value;
}

}  // namespace ostrand
