#include "HouseholdPersons.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ostrand/CheckPredicates.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"

namespace ostrand::household {
namespace {

// The month of VAL_USED_YEAR (YYYYMMDD).
std::string_view referenceMonth() {
    const std::string& used = state().Settings["VAL_USED_YEAR"];
    return used.size() > 4 ? std::string_view(used).substr(4, 2) : std::string_view{};
}

std::string twoDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string eraDate(std::string_view month) {
    return state().Settings["VAL_NENGO"] + surveyEraYear2() + std::string(month) + "30";
}

// An age that tz_GetAge answered, with the return code it left in LastRtn.
struct KnownAge {
    Age age;
    int32_t lastRtn = 0;
};

// The ages of the persons at one reference date.
struct AgesAt {
    std::string reference;
    bool monthOnly = false;
    std::array<std::optional<KnownAge>, hh::kPersons> persons{};
};

// What the check in progress has worked out.
struct CheckMemo {
    uint64_t check = 0;
    std::optional<std::string> reference;
    std::optional<std::string> previousMonth;
    std::vector<AgesAt> ages;

    std::optional<KnownAge>& age(int32_t person, const std::string& reference, bool monthOnly) {
        auto at = std::find_if(ages.begin(), ages.end(), [&](const AgesAt& a) {
            return a.monthOnly == monthOnly && a.reference == reference;
        });
        if (at == ages.end()) at = ages.insert(ages.end(), AgesAt{reference, monthOnly, {}});
        return at->persons[static_cast<std::size_t>(person)];
    }
};

CheckMemo& memo() {
    static CheckMemo m;
    if (m.check != CheckOfRecord::current()) {
        m.check = CheckOfRecord::current();
        m.reference.reset();
        m.previousMonth.reset();
        m.ages.clear();
    }
    return m;
}

// A date worked out once per check.
std::string once(std::optional<std::string>& kept, std::string (*make)()) {
    if (memo().check == 0) return make();
    if (!kept) kept = make();
    return *kept;
}

std::string makeReferenceDate() {
    const std::string_view month = referenceMonth();
    return eraDate(isNumericText(month) ? twoDigits(toInt32(month)) : std::string(month));
}

std::string makePreviousMonthReference() {
    return eraDate(twoDigits(toInt32(referenceMonth()) - 1));
}

Age computeAge(int32_t person, const std::string& reference, bool monthOnly) {
    std::string birth(item(person, rec::household::kD05));
    if (!monthOnly) birth += "01";
    std::string text;
    Age age;
    age.answered = tz_GetAge(birth, reference, text);
    if (age.answered && text != "?") age.years = toInt32(text);
    return age;
}

}  // namespace

int32_t examinedPersons() { return std::max(personCount().value_or(0), 0); }

void runPersonRules(RuleRows& rows, std::span<const PersonRule> rules) {
    const std::optional<int32_t> count = personCount();
    for (const PersonRule& rule : rules) {
        switch (rule.examines) {
            case Examines::Head:
                if (rule.fires(0)) rows.fire(rule.row, rule.level, {personCode(rule.item, 0)});
                break;
            case Examines::Household:
                if (rule.fires(0)) rows.fire(rule.row, rule.level, {rule.item});
                break;
            case Examines::FromHead:
            case Examines::FromSecond:
                if (!count) break;
                for (int32_t p = rule.examines == Examines::FromHead ? 0 : 1; p < *count; ++p)
                    if (rule.fires(p))
                        rows.fire(rule.row + p, rule.level, {personCode(rule.item, p)});
                break;
        }
    }
}

bool outsideRange(int32_t person, rec::Field field, int32_t from, int32_t to) {
    const std::string_view text = item(person, field);
    if (!isNumeric(text)) return true;
    const int32_t value = toInt32(trimmed(text));
    return value < from || value > to;
}

std::string referenceDate() { return once(memo().reference, makeReferenceDate); }

std::string previousMonthReference() {
    return once(memo().previousMonth, makePreviousMonthReference);
}

Age ageAt(int32_t person, const std::string& reference, bool monthOnly) {
    CheckMemo& m = memo();
    if (m.check == 0 || person < 0 || person >= hh::kPersons)
        return computeAge(person, reference, monthOnly);
    std::optional<KnownAge>& known = m.age(person, reference, monthOnly);
    if (known) {
        state().LastRtn = known->lastRtn;
        return known->age;
    }
    const Age age = computeAge(person, reference, monthOnly);
    // An age not answered may have been reported as a failure: asked again,
    // it is worked out (and reported) again.
    if (age.answered) known = KnownAge{age, state().LastRtn};
    return age;
}

std::optional<int32_t> PersonAges::of(int person) {
    personItem(person, hh::kD05);  // a person outside 0 to 12 is refused here
    std::optional<std::optional<int32_t>>& known = ages_[static_cast<std::size_t>(person)];
    if (!known) known = ageAt(person, reference_).years;
    return *known;
}

}  // namespace ostrand::household
