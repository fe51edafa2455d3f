#include "HouseholdRuleReading.h"

#include <cmath>
#include <cstdio>

#include "ostrand/CheckPredicates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::hhread {
namespace {

// Two digits of a numeric text; any other text as it stands.
std::string twoDigits(std::string_view text) {
    if (!isNumericText(text)) return std::string(text);
    char out[16];
    std::snprintf(out, sizeof out, "%02d", toInt32(text));
    return out;
}

std::string_view usedMonth() {
    const std::string& used = state().Settings["VAL_USED_YEAR"];
    return used.size() > 4 ? std::string_view(used).substr(4, 2) : std::string_view{};
}

std::string eraDate(std::string_view month) {
    return state().Settings["VAL_NENGO"] + surveyEraYear2() + std::string(month) + "30";
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view headerItem(Field field) { return rec::fieldAt(state().CurHeader, field); }
std::string_view partItem(Field field) { return rec::fieldAt(state().CurSetai, field); }

std::string_view personItem(int person, Field field) {
    const auto& persons = state().CurSetaiin;
    if (person < 0 || static_cast<std::size_t>(person) >= persons.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return rec::fieldAt(persons[static_cast<std::size_t>(person)], field);
}

std::string premiumCode(char block, int number) {
    const char code[] = {block, static_cast<char>('0' + number / 10),
                         static_cast<char>('0' + number % 10)};
    return std::string(code, sizeof code);
}

std::string personCode(std::string_view item, int person) {
    return std::string(item) + "-" + std::to_string(person);
}

Fixed4 minus(Fixed4 a, Fixed4 b) {
    int64_t negated = 0;
    if (__builtin_sub_overflow(int64_t{0}, b.units(), &negated))
        throw RuntimeError(rterr::Overflow);
    return a + Fixed4::fromUnits(negated);
}

Fixed4 times(Fixed4 a, int64_t k) {
    int64_t units = 0;
    if (__builtin_mul_overflow(a.units(), k, &units)) throw RuntimeError(rterr::Overflow);
    return Fixed4::fromUnits(units);
}

Fixed4 fixedFromDouble(double value) {
    if (!std::isfinite(value)) throw RuntimeError(rterr::Overflow);
    const double magnitude = std::fabs(value);
    const int wholeDigits =
        magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 15 - wholeDigits), value);
    return numericValue(text);
}

std::optional<int32_t> personCount() {
    const std::string_view d00 = partItem(hh::kD00);
    if (!isNumericText(d00)) return std::nullopt;
    return toInt32(d00);
}

std::string referenceDate() { return eraDate(twoDigits(usedMonth())); }

std::string previousMonthReferenceDate() {
    char month[16];
    std::snprintf(month, sizeof month, "%02d", toInt32(usedMonth()) - 1);
    return eraDate(month);
}

std::optional<int32_t> PersonAges::of(int person) {
    const std::string_view d05 = personItem(person, hh::kD05);
    std::optional<std::optional<int32_t>>& known = ages_[static_cast<std::size_t>(person)];
    if (!known) {
        std::string age;
        const std::string birth = std::string(d05) + "01";
        known = tz_GetAge(birth, reference_, age) && age != "?"
                    ? std::optional<int32_t>(toInt32(age))
                    : std::nullopt;
    }
    return *known;
}

}  // namespace ostrand::hhread
