// Numbers of the form checks. Every rule reads its items by one grammar:
// optional ASCII blanks, an optional sign, digits with at most one decimal
// point (at least one digit), optional ASCII blanks; no exponent, no digit
// separators, no full-width digits. Counts and amounts become exact fixed
// point numbers with four decimals; ratios are computed in double precision
// one operation at a time from the exact values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/NumberText.h"

namespace ostrand {

// An exact decimal with four places, as ten-thousandths. Arithmetic that
// leaves the 64-bit range raises the run-time error Overflow.
class Fixed4 {
  public:
    static constexpr int64_t kScale = platform::kFixed4Scale;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromUnits(int64_t units) { return Fixed4(units); }
    static Fixed4 fromInt(int64_t whole);

    constexpr int64_t units() const { return units_; }
    Fixed4 operator+(Fixed4 other) const;
    Fixed4& operator+=(Fixed4 other) { return *this = *this + other; }
    Fixed4 operator-(Fixed4 other) const;
    Fixed4& operator-=(Fixed4 other) { return *this = *this - other; }
    constexpr auto operator<=>(const Fixed4&) const = default;

    // The nearest double to the exact value.
    double toDouble() const;
    // The whole number nearest to the value, ties to even.
    int64_t roundedHalfEven() const;
    // "-12.5", "3", "0.0001": the value without trailing zeros.
    std::string text() const;

  private:
    constexpr explicit Fixed4(int64_t units) : units_(units) {}
    int64_t units_ = 0;
};

// True when `text` is a number of the checks' grammar.
bool isNumericText(std::string_view text);

// The value of a numeric text (more than four decimals round half to even);
// nullopt when the text is not numeric. Raises Overflow past the range.
std::optional<Fixed4> parseNumericText(std::string_view text);

// A text read once for every question the rules ask of it.
struct NumberReading {
    bool blank = true;       // nothing but blanks
    bool numeric = false;    // of the grammar
    bool overflows = false;  // numeric, but past the range
    Fixed4 value;            // when numeric and within the range

    // As parseNumericText(text).value_or(0): raises Overflow past the range.
    Fixed4 valueOrZero() const;
    // As numericValue(text): TypeMismatch when not numeric, Overflow past
    // the range.
    Fixed4 numericValue() const;
};
NumberReading readNumber(std::string_view text);

// The value of a text that must be numeric: raises TypeMismatch when it is
// not (a blank text included), Overflow past the range.
Fixed4 numericValue(std::string_view text);

// A numeric text as a 32-bit integer, rounded half to even: raises
// TypeMismatch when it is not numeric, Overflow outside 32 bits.
int32_t toInt32(std::string_view text);

// The correctly rounded double of a numeric text; nullopt when not numeric.
std::optional<double> numericDouble(std::string_view text);

}  // namespace ostrand
