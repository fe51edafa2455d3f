// Numbers read from texts: the leading digits of a text, as the C library's
// atoi reads them, for the settings and record fields that the system has
// always read that way; and decimal numbers in four-decimal fixed point, as
// the checks, the number utilities and the grid's number cells read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// White space and one sign in front, then the digits up to the first other
// character; a text without leading digits reads as 0. Values past the
// 32-bit range are held at its limits.
int32_t leadingNumber(std::string_view text);

// Whether a decimal number may group the digits of its whole part by commas
// ("1,234.5"); they may stand anywhere before the point.
enum class DigitGroups { Refused, Allowed };

// A decimal number as written: one optional sign, the digits before and
// after at most one decimal point (at least one digit in all); no exponent,
// no blanks, no full-width digits.
struct DecimalText {
    bool negative = false;
    std::string_view whole;     // digits before the point, with any commas
    std::string_view fraction;  // digits after the point
};

// The parts of `text` (the caller trims what blanks it allows); nothing
// when it is no such number.
std::optional<DecimalText> splitDecimal(std::string_view text,
                                        DigitGroups groups = DigitGroups::Refused);

// Four-decimal fixed point: a value as a count of ten-thousandths.
inline constexpr int64_t kFixed4Scale = 10000;

// The ten-thousandths of a number, digits past the fourth decimal rounded
// half to even; nothing when the value leaves the 64-bit range.
std::optional<int64_t> fixed4Units(const DecimalText& number);

}  // namespace platform
