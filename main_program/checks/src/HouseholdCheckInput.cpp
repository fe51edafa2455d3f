/*
 * Supplies the rules with values derived from the household in work and the settings, and keeps
 * most of them after first use. Reference dates, ages and number readings stay in the object and
 * are not dropped when the record changes, so one object must serve one unchanged household. The
 * numbers of the other households come from the session instead and outlast it.
 */
#include "ostrand/HouseholdCheckInput.h"

#include <algorithm>
#include <cstdio>

#include "CheckSession.h"
#include "HouseholdItems.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

namespace hh = rec::household;

// The month of VAL_USED_YEAR (YYYYMMDD).
std::string_view referenceMonth() {
    const std::string& used = state().Settings["VAL_USED_YEAR"];
    // For "20240401" this is "04"; a setting of four characters or fewer gives an empty month.
    return used.size() > 4 ? std::string_view(used).substr(4, 2) : std::string_view{};
}

std::string twoDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The day is 30 in every month, February included.
std::string eraDate(std::string_view month) {
    return state().Settings["VAL_NENGO"] + surveyEraYear2() + std::string(month) + "30";
}

// Without monthOnly the person counts as born on the first of the month. An answer of "?" is still
// answered, but leaves years unset.
Age computeAge(int32_t person, const std::string& reference, bool monthOnly) {
    std::string birth(household::personItem(person, hh::kD05));
    if (!monthOnly) birth += "01";
    std::string text;
    Age age;
    age.answered = tz_GetAge(birth, reference, text);
    if (age.answered && text != "?") age.years = toInt32(text);
    return age;
}

}  // namespace

HouseholdCheckInput::HouseholdCheckInput() : codes_(codeTableCodes()) {}

const std::string& HouseholdCheckInput::referenceDate() {
    if (!referenceDate_) {
        const std::string_view month = referenceMonth();
        // A numeric month is padded, "4" to "04"; other text goes into the date as it stands.
        referenceDate_ =
            eraDate(isNumericText(month) ? twoDigits(toInt32(month)) : std::string(month));
    }
    return *referenceDate_;
}

const std::string& HouseholdCheckInput::previousMonthReference() {
    if (!previousMonthReference_)
        previousMonthReference_ = eraDate(twoDigits(toInt32(referenceMonth()) - 1));
    return *previousMonthReference_;
}

Age HouseholdCheckInput::ageAt(int32_t person, const std::string& reference, bool monthOnly) {
    // Such a person has no place in the kept ages, so the index goes straight to personItem, which
    // tests it.
    if (person < 0 || person >= hh::kPersons) return computeAge(person, reference, monthOnly);
    auto at = std::find_if(ages_.begin(), ages_.end(), [&](const AgesAt& a) {
        return a.monthOnly == monthOnly && a.reference == reference;
    });
    if (at == ages_.end()) at = ages_.insert(ages_.end(), AgesAt{reference, monthOnly, {}});
    std::optional<KnownAge>& known = at->persons[static_cast<std::size_t>(person)];
    if (known) {
        // A kept age must leave LastRtn as the real calculation did, or code that reads it
        // afterwards would see the result of another call.
        state().LastRtn = known->lastRtn;
        return known->age;
    }
    const Age age = computeAge(person, reference, monthOnly);
    // An unanswered age is not kept, so the next request calculates it again.
    if (age.answered) known = KnownAge{age, state().LastRtn};
    return age;
}

NumberReading HouseholdCheckInput::partReading(rec::Field field) {
    const std::string_view text = household::partItem(field);
    if (field.end() > hh::kPartSize) return readNumber(text);
    // Readings are kept by offset alone; a field with the same offset but another width is read
    // afresh and replaces the earlier one.
    KnownReading& known = readings_[field.offset];
    if (known.width != field.width) known = {field.width, readNumber(text)};
    return known.reading;
}

// The text is compared as stored, so a padded item does not match a code without padding.
bool HouseholdCheckInput::isCode(std::string_view codeKind, std::string_view text) const {
    return std::find(codes_.begin(), codes_.end(), std::pair{codeKind, text}) != codes_.end();
}

const std::vector<OtherHouseholdNumbers>& HouseholdCheckInput::otherNumbers() const {
    return otherHouseholdNumbers(state().OtherSetaiList);
}

}  // namespace ostrand
