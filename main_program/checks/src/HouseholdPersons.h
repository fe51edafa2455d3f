// The persons of the household as the person rules of stage 3 examine them:
// per-person rule tables run over persons 0 to n - 1 (n the person count
// D00), each rule owning one row per person, and the ages of the persons at
// the survey's reference dates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "HouseholdItems.h"
#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdCheckInput.h"

namespace ostrand::household {

// Whom a rule examines.
enum class Examines {
    Head,        // person 0, whatever the person count
    FromHead,    // persons 0 to n - 1
    FromSecond,  // persons 1 to n - 1
    Household,   // once, over the persons it looks at itself
};

struct PersonRule {
    int32_t row;  // the row of person 0: person p reports in row + p
    Examines examines;
    char level;
    // The item reported with the person's number ("D02" gives "D02-3"); a
    // household rule reports it as it stands ("D03-1").
    const char* item;
    bool (*fires)(HouseholdCheckInput& check, int32_t person);
};

// Runs the rules in order; per-person rules take the persons in ascending
// order. Without a numeric person count only the head's rules run.
void runPersonRules(HouseholdCheckInput& check, RuleRows& rows, std::span<const PersonRule> rules);

// The persons examined, 0 to n - 1 (none without a numeric count); a count
// above 13 reaches past the persons, which the item readers refuse.
int32_t examinedPersons();

// An item of a person as stored, and compared as stored with a literal.
inline std::string_view item(int32_t person, rec::Field field) { return personItem(person, field); }
inline bool itemIs(int32_t person, rec::Field field, std::string_view literal) {
    return personItem(person, field) == literal;
}
// True when the item is no number or its whole value lies outside [from, to].
bool outsideRange(int32_t person, rec::Field field, int32_t from, int32_t to);

// The ages of the persons at one reference date, each asked of the check
// once (an age not answered too, so that its failure is reported once).
class PersonAges {
  public:
    PersonAges(HouseholdCheckInput& check, std::string reference)
        : check_(check), reference_(std::move(reference)) {}
    std::optional<int32_t> of(int person);

  private:
    HouseholdCheckInput& check_;
    std::string reference_;
    std::array<std::optional<std::optional<int32_t>>, rec::household::kPersons> ages_{};
};

// The blocks of stage 3 kept with the income rules: the income items, then
// (after the household-versus-person rules and the age limit) the income
// and category codes.
std::span<const PersonRule> personIncomeRules();
std::span<const PersonRule> personIncomeCodeRules();

}  // namespace ostrand::household
