/*
 * Reads items of the current record straight from the program state, builds the item codes that
 * rules report, and does the arithmetic that must stay within Fixed4. Items come back as views
 * into the record, so they follow its lifetime.
 */
#include "HouseholdItems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::household {
std::string_view partItem(rec::Field field) { return rec::fieldAt(state().CurSetai, field); }

std::string_view personItem(int32_t person, rec::Field field) {
    const auto& persons = state().CurSetaiin;
    if (person < 0 || static_cast<std::size_t>(person) >= persons.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return rec::fieldAt(persons[static_cast<std::size_t>(person)], field);
}

// The count is not held to the number of stored persons; a loop that runs past them ends in the
// error of personItem.
std::optional<int32_t> personCount() {
    const std::string_view d00 = partItem(rec::household::kD00);
    if (!isNumeric(d00)) return std::nullopt;
    return toInt32(trimmed(d00));
}

std::string personCode(std::string_view item, int32_t person) {
    return std::string(item) + "-" + std::to_string(person);
}

std::string_view headerItem(Field field) { return rec::fieldAt(state().CurHeader, field); }

// Works for numbers 0 to 99: 3 gives "B03" for block B.
std::string premiumCode(char block, int number) {
    const char code[] = {block, static_cast<char>('0' + number / 10),
                         static_cast<char>('0' + number % 10)};
    return std::string(code, sizeof code);
}

// Since k is a whole number, multiplying the raw units keeps the scale.
Fixed4 times(Fixed4 a, int64_t k) {
    int64_t units = 0;
    if (__builtin_mul_overflow(a.units(), k, &units)) throw RuntimeError(rterr::Overflow);
    return Fixed4::fromUnits(units);
}

Fixed4 fixedFromDouble(double value) {
    if (!std::isfinite(value)) throw RuntimeError(rterr::Overflow);
    const double magnitude = std::fabs(value);
    // 1234.5678 has 4 whole digits, so it is printed with 11 decimals, 15 digits in all.
    const int wholeDigits =
        magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 15 - wholeDigits), value);
    return numericValue(text);
}

}  // namespace ostrand::household
