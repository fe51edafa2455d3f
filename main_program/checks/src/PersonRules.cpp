// Stage 3 of the household check: the persons of the household. This file
// holds the stage's order of blocks and the rules on the members, their
// relations and their ages; the income rules and the household items set
// against the persons are blocks of their own files.
#include <limits>

#include "HouseholdPersons.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/HouseholdChecks.h"

namespace ostrand {
namespace {

using namespace household;
namespace hh = rec::household;

constexpr char E = level::Error;
constexpr char W = level::Warning;
// Lets an age band have no lower end: no int32_t is below it, so the lower test in
// categoryAgeOutside is false for any age.
constexpr int32_t kNoLowerAge = std::numeric_limits<int32_t>::min();

bool eraYearMonthInvalid(HouseholdCheckInput&, int32_t p) {
    const std::string_view d05 = item(p, hh::kD05);
    // The length is tested first so that the three cuts lie inside the text: "40512" gives era
    // "4", year "05" and month "12". The head and the other members go through different date
    // checks.
    if (trimmed(d05).size() != 5) return true;
    const auto check = p == 0 ? tz_ChkWarekiYM : tz_ChkWarekiYM2;
    return !check(d05.substr(0, 1), d05.substr(1, 2), d05.substr(3, 2));
}

// Looks at the last digit of the month; of 01 to 12 only "09" ends in 9. A text shorter than 4
// characters would make substr throw, so the rules call it only after the age came out as 75.
bool birthMonthEndsIn9(int32_t p) { return item(p, hh::kD05).substr(4, 1) == "9"; }

std::optional<int32_t> yearsAtReference(HouseholdCheckInput& check, int32_t p) {
    return check.ageAt(p, check.referenceDate()).years;
}

// A spouse (relation "1") younger than the age of marriage of the sex.
bool youngSpouse(HouseholdCheckInput& check, int32_t p, std::string_view sex, int32_t marriageAge) {
    if (!itemIs(p, hh::kD03, "1") || !itemIs(p, hh::kD04, sex)) return false;
    const std::optional<int32_t> age = yearsAtReference(check, p);
    return age && *age < marriageAge;
}

// The insured category's age band a month before the reference date.
bool categoryAgeOutside(HouseholdCheckInput& check, int32_t p, std::string_view category,
                        int32_t from, int32_t to) {
    if (!itemIs(p, hh::kD02, category)) return false;
    const std::optional<int32_t> age = check.ageAt(p, check.previousMonthReference(), true).years;
    return age && (*age < from || *age > to);
}

// A test returns true when its rule fires. A row listed twice has one entry for the head and one
// for the other members.
const PersonRule kMemberRules[] = {
    {122, Examines::Head, E, "D01",
     [](HouseholdCheckInput&, int32_t) {
         if (partItem(hh::kD00) == "00") return true;
         return isBlank(item(0, hh::kD01)) || isBlank(item(0, hh::kD02)) ||
                isBlank(item(0, hh::kD03));
     }},
    {123, Examines::Head, E, "D02",
     [](HouseholdCheckInput& check, int32_t) {
         // The head's category is looked up in the code list, while the other members are held to
         // the range 1 to 3.
         return !check.isCode(codekind::InsuredKind, item(0, hh::kD02));
     }},
    {123, Examines::FromSecond, E, "D02",
     [](HouseholdCheckInput&, int32_t p) { return outsideRange(p, hh::kD02, 1, 3); }},
    {136, Examines::Head, E, "D03",
     [](HouseholdCheckInput&, int32_t) { return trimmed(item(0, hh::kD03)) != "0"; }},
    {136, Examines::FromSecond, E, "D03",
     [](HouseholdCheckInput&, int32_t p) { return outsideRange(p, hh::kD03, 1, 4); }},
    // At most one spouse.
    {149, Examines::Household, E, "D03-1",
     [](HouseholdCheckInput&, int32_t) {
         int32_t spouses = 0;
         for (int32_t p = 1; p < examinedPersons(); ++p) spouses += itemIs(p, hh::kD03, "1");
         return spouses > 1;
     }},
    // Category "3" in a household needs someone of category "2".
    {151, Examines::Household, E, "D02-0",
     [](HouseholdCheckInput&, int32_t) {
         bool three = false, two = false;
         for (int32_t p = 0; p < examinedPersons(); ++p) {
             three = three || itemIs(p, hh::kD02, "3");
             two = two || itemIs(p, hh::kD02, "2");
         }
         // One "2" anywhere is enough, the head included: categories 1, 3, 3 fire, 2, 3, 3 do not.
         return three && !two;
     }},
    {152, Examines::FromHead, E, "D04",
     [](HouseholdCheckInput& check, int32_t p) {
         return !check.isCode(codekind::Sex, item(p, hh::kD04));
     }},
    {164, Examines::FromSecond, E, "D04",
     [](HouseholdCheckInput&, int32_t p) {
         // The texts are compared as stored, so a spouse and a head who both have a blank sex fire
         // as well.
         return itemIs(p, hh::kD03, "1") && item(p, hh::kD04) == item(0, hh::kD04);
     }},
    {177, Examines::Head, E, "D05", eraYearMonthInvalid},
    {177, Examines::FromSecond, E, "D05", eraYearMonthInvalid},
    {190, Examines::Head, W, "D03",
     [](HouseholdCheckInput& check, int32_t) {
         if (!itemIs(0, hh::kD03, "0")) return false;
         const std::optional<int32_t> age = yearsAtReference(check, 0);
         if (!age) return false;
         const std::string_view d02 = item(0, hh::kD02);
         // The head warns at 75 only with a birth month ending in 9 and category 1 to 3, but below
         // 15 with any category: 14 warns, 75 born in month 05 does not.
         return (*age == 75 && birthMonthEndsIn9(0) && (d02 == "1" || d02 == "2" || d02 == "3")) ||
                *age < 15;
     }},
    {190, Examines::FromSecond, W, "D05",
     [](HouseholdCheckInput& check, int32_t p) {
         return yearsAtReference(check, p) == 75 && birthMonthEndsIn9(p);
     }},
    {202, Examines::FromSecond, E, "D03",
     [](HouseholdCheckInput& check, int32_t p) { return youngSpouse(check, p, "1", 18); }},
    {214, Examines::FromSecond, E, "D03",
     [](HouseholdCheckInput& check, int32_t p) { return youngSpouse(check, p, "2", 16); }},
    // A child not younger than the head.
    {226, Examines::FromSecond, W, "D03",
     [](HouseholdCheckInput& check, int32_t p) {
         if (!itemIs(p, hh::kD03, "2")) return false;
         // The head's age can be missing in two ways, not answered or without years, and neither
         // fires. Equal ages do: head 40 and child 40 warn, child 39 does not.
         const Age head = check.ageAt(0, check.referenceDate());
         if (!head.answered) return false;
         const std::optional<int32_t> age = yearsAtReference(check, p);
         return head.years && age && *age >= *head.years;
     }},
    {239, Examines::FromHead, W, "D02",
     [](HouseholdCheckInput& check, int32_t p) {
         return categoryAgeOutside(check, p, "2", 55, 64);
     }},
    {252, Examines::FromHead, W, "D02",
     [](HouseholdCheckInput& check, int32_t p) {
         return categoryAgeOutside(check, p, "3", kNoLowerAge, 64);
     }},
};

// Household members other than the head are below the age of the elderly
// scheme a month before the reference date.
const PersonRule kAgeLimitRules[] = {
    {486, Examines::FromSecond, W, "D05",
     [](HouseholdCheckInput& check, int32_t p) {
         const std::optional<int32_t> age = check.ageAt(p, check.previousMonthReference()).years;
         // Ages below 0 are reported too; 0 to 74 pass and 75 warns.
         return age && (*age < 0 || *age > 74);
     }},
};

}  // namespace

// The blocks share one check and one set of rows. The age limit rules stand in a table of their
// own because they run after householdVersusPersonRules; merging them into kMemberRules would
// change the order in which the rules run.
void householdStage3Rules(HouseholdCheckInput& check, RuleRows& rows) {
    runPersonRules(check, rows, kMemberRules);
    runPersonRules(check, rows, personIncomeRules());
    householdVersusPersonRules(check, rows);
    runPersonRules(check, rows, kAgeLimitRules);
    runPersonRules(check, rows, personIncomeCodeRules());
}

}  // namespace ostrand
