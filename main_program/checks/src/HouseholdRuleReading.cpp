/*
 * Supplies the later household rules with header items, item codes, exact products and ages.
 * Products stay in the integer units of Fixed4, while results worked out in double come back to
 * Fixed4 through decimal text. An age is kept per person after its first calculation.
 */
#include "HouseholdRuleReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::household {

std::string_view headerItem(Field field) { return rec::fieldAt(state().CurHeader, field); }

std::string premiumCode(char block, int number) {
    const char code[] = {block, static_cast<char>('0' + number / 10),
                         static_cast<char>('0' + number % 10)};
    // The array has no terminating zero, so its length is passed.
    return std::string(code, sizeof code);
}

Fixed4 times(Fixed4 a, int64_t k) {
    int64_t units = 0;
    if (__builtin_mul_overflow(a.units(), k, &units)) throw RuntimeError(rterr::Overflow);
    return Fixed4::fromUnits(units);
}

Fixed4 fixedFromDouble(double value) {
    if (!std::isfinite(value)) throw RuntimeError(rterr::Overflow);
    const double magnitude = std::fabs(value);
    // 1234.5 has 4 whole digits, which leaves 11 decimals of the 15 digits.
    const int wholeDigits =
        magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    char text[400];
    // The largest double has 309 whole digits and then no decimals, so the buffer holds it.
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 15 - wholeDigits), value);
    return numericValue(text);
}

std::optional<int32_t> PersonAges::of(int person) {
    personItem(person, hh::kD05);  // a person outside 0 to 12 is refused here
    std::optional<std::optional<int32_t>>& known = ages_[static_cast<std::size_t>(person)];
    // An empty answer is kept too and not worked out again.
    if (!known) known = ageAt(person, reference_).years;
    return *known;
}

}  // namespace ostrand::household
