// Stage 3 on the persons' incomes: every person of the clean household has
// income of kind 01 of 500000 yen, the basic deduction of 330000 and the
// tax base of 170000; each rule is tried on the first and the last person.
#include <vector>

#include "HouseholdFixture.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

// Checks stage 3's income rules by changing a few items of an otherwise clean household and
// comparing the complete findings, so an extra report fails a case as much as a missing one does.
// The table test hands its cases to expectPersonCases, which tries them person by person. The
// second test changes several persons at once and calls stage3With directly, to show how far the
// stage gets before an unreadable amount stops it.
class HouseholdIncomeRules : public HouseholdFixture {};

TEST_F(HouseholdIncomeRules, EachPersonRuleOnItsMinimalChange) {
    const auto set = personItems;
    // Items beyond the one under test are set to keep other rules quiet: a loss deduction of -1
    // goes with a tax base of 500000 - 1 - 330000 = 169999. With an income of 100000 the base
    // passes both as 0 and as 100000 - 330000 = -230000. The pension age is taken at October 2026:
    // a birth month of 34611 (November 1971) gives 54 and reports, 34610 gives 55 and passes.
    const std::vector<PersonCase> cases = {
        {"income without its kind", 0, set({{hh::kD07, "99"}}), {{265, "1 D07"}}, {}},
        {"income with the kind blank", 0, set({{hh::kD07, "  "}}), {{265, "1 D07"}}, {}},
        {"a kind without income",
         0,
         set({{hh::kD06, "2"},
              {hh::kD07, "99"},
              {hh::kD08, "0"},
              {hh::kD15, "0"},
              {hh::kD16, "0"}}),
         {{278, "1 D07"}},
         {}},
        {"negative loss deduction",
         0,
         set({{hh::kD12, "-1"}, {hh::kD16, "169999"}}),
         {{291, "1 D12"}},
         {}},
        {"negative capital gains",
         0,
         set({{hh::kD13, "-1"}, {hh::kD16, "169999"}}),
         {{304, "1 D13"}},
         {}},
        {"income of nothing", 0, set({{hh::kD08, "0"}, {hh::kD16, "0"}}), {{317, "2 D06"}}, {}},
        {"income blank", 0, set({{hh::kD08, " "}, {hh::kD16, "0"}}), {{317, "2 D06"}}, {}},
        {"no income but an amount",
         0,
         set({{hh::kD06, "3"}, {hh::kD07, "  "}}),
         {{330, "1 D06"}},
         {}},
        {"no income, negative capital gains",
         0,
         set({{hh::kD06, "2"},
              {hh::kD07, "  "},
              {hh::kD08, "0"},
              {hh::kD13, "-1"},
              {hh::kD16, "0"}}),
         {{304, "1 D13"}, {330, "1 D06"}},
         {}},
        {"no income, negative income",
         0,
         set({{hh::kD06, "2"}, {hh::kD07, "  "}, {hh::kD08, "-5"}, {hh::kD16, "0"}}),
         {},
         {}},
        {"deduction of neither amount",
         0,
         set({{hh::kD15, "330001"}, {hh::kD16, "169999"}}),
         {{343, "1 D15"}},
         {}},
        {"deduction of letters counts as 0", 0, set({{hh::kD15, "abc"}}), {{356, "1 D16"}}, {}},
        {"no deduction", 0, set({{hh::kD15, "0"}, {hh::kD16, "500000"}}), {}, {}},
        {"tax base off", 0, set({{hh::kD16, "5"}}), {{356, "1 D16"}}, {}},
        {"tax base 0 above the deduction", 0, set({{hh::kD16, "0"}}), {{356, "1 D16"}}, {}},
        {"tax base floored at 0", 0, set({{hh::kD08, "100000"}, {hh::kD16, "0"}}), {}, {}},
        {"tax base below 0", 0, set({{hh::kD08, "100000"}, {hh::kD16, "-230000"}}), {}, {}},
        {"negative pension", 0, set({{hh::kD17, "-1"}}), {{369, "1 D17"}}, {}},
        {"pension kind without pension", 0, set({{hh::kD07, "07"}}), {{448, "1 D17"}}, {}},
        {"pension kind, pension 0",
         0,
         set({{hh::kD07, "07"}, {hh::kD17, "0"}}),
         {{448, "1 D17"}},
         {}},
        {"pension kind with pension", 0, set({{hh::kD07, "07"}, {hh::kD17, "1"}}), {}, {}},
        {"pension of ten million", 0, set({{hh::kD17, "10000000"}}), {{383, "2 D17"}}, {}},
        {"pension just below", 0, set({{hh::kD17, "9999999"}}), {}, {}},
        {"pension at 54", 0, set({{hh::kD17, "1"}, {hh::kD05, "34611"}}), {{396, "2 D17"}}, {}},
        {"pension at 55", 0, set({{hh::kD17, "1"}, {hh::kD05, "34610"}}), {}, {}},
        {"income not a code",
         0,
         set({{hh::kD06, "9"}, {hh::kD07, "  "}}),
         {{461, "1 D06"}, {499, "1 D02"}},
         {}},
        {"business income of nothing",
         0,
         set({{hh::kD06, "4"}, {hh::kD08, " "}, {hh::kD16, "0"}}),
         {{474, "2 D08"}},
         {}},
    };
    // For person 12 the expected row 265 becomes 265 + 12 = 277 and its code D07-12.
    expectPersonCases(cases);
}

// An entered amount of letters in a rule that reads it ends the stage at
// that person: the earlier persons keep their findings, nothing later runs.
TEST_F(HouseholdIncomeRules, LettersInAnEnteredAmountEndTheStage) {
    for (rec::Field amount : {hh::kD12, hh::kD13, hh::kD17}) {
        const auto change = [amount](int) {
            setPerson(1, hh::kD07, "99");
            setPerson(1, hh::kD12, "-1");
            // Matches the loss deduction of -1, so that person 1 has no tax base finding besides
            // the two expected ones.
            setPerson(1, hh::kD16, "169999");
            setPerson(2, amount, "abc");
            // Persons 3 and 4 carry errors that would show if the stage went on: rows 461 + 3 and
            // 499 + 3 for the income code, and 486 + 4 for the age of 75.
            setPerson(3, hh::kD06, "9");
            setPerson(3, hh::kD07, "  ");
            setPerson(4, hh::kD05, "32601");
        };
        // Row 0 with a level and no code marks the failed stage. Rows 266 and 292 are 265 + 1 and
        // 291 + 1, both for person 1.
        EXPECT_EQ(stage3With(change, 0), (Findings{{0, "1"}, {266, "1 D07-1"}, {292, "1 D12-1"}}))
            << amount.offset;
    }
    // Letters in a deduction or income that only counts are no failure.
    EXPECT_EQ(stage3With(personItems({{hh::kD08, "abc"}, {hh::kD16, "0"}}), 3),
              (Findings{{320, "2 D06-3"}}));
}

}  // namespace
}  // namespace checkstest
