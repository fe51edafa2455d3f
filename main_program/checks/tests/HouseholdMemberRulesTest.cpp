// Stage 3 on the members of the household: categories, relations, sexes,
// birth months and ages, per person for the first and the last person;
// the person count D00 and the reference dates of the ages. The survey's
// reference date is 令和8年10月 (R) and September (R'); the clean
// household's persons were born in 昭和45年1月 (56 years).
#include <functional>
#include <vector>

#include "HouseholdFixture.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

// Checks stage 3's rules on who the household members are, again by comparing the complete
// findings after a small change to the clean household. Rules that apply person by person go
// through expectPersonCases; those on the head, on the household as a whole, on the person count
// and on the reference dates call stage3With with changes that may touch several persons. The date
// test also alters VAL_USED_YEAR, which stays in force for the stage3With calls after it.
class HouseholdMemberRules : public HouseholdFixture {};

TEST_F(HouseholdMemberRules, EachPersonRuleOnItsMinimalChange) {
    const auto set = personItems;
    // Cases starting at person 1 are for rules that treat the head differently or compare a member
    // with the head. A birth month is an era digit, two digits of year and two of month. The
    // limits of categories 2 and 3 use the age in September: 34610 (October 1971) is still 54 and
    // reports, 34609 is 55 and passes. A lone category 3 also reports row 151, which names person
    // 0 whoever has the category, hence its place among the fixed rows.
    const std::vector<PersonCase> cases = {
        {"category out of 1-3", 1, set({{hh::kD02, "4"}}), {{123, "1 D02"}}, {}},
        {"category no number", 1, set({{hh::kD02, "x"}}), {{123, "1 D02"}}, {}},
        {"relation out of 1-4", 1, set({{hh::kD03, "5"}}), {{136, "1 D03"}}, {}},
        {"sex not a code", 0, set({{hh::kD04, "3"}}), {{152, "1 D04"}}, {}},
        {"spouse of the head's sex",
         1,
         set({{hh::kD03, "1"}, {hh::kD04, "1"}}),
         {{164, "1 D04"}},
         {}},
        {"birth month cut short", 0, set({{hh::kD05, "3450 "}}), {{177, "1 D05"}}, {}},
        {"birth year past its era", 0, set({{hh::kD05, "36501"}}), {{177, "1 D05"}}, {}},
        {"a Taisho birth for others",
         1,
         set({{hh::kD05, "21005"}}),
         {{177, "1 D05"}, {486, "2 D05"}},
         {}},
        {"75 in the birth month 09",
         1,
         set({{hh::kD05, "32609"}}),
         {{190, "2 D05"}, {486, "2 D05"}},
         {}},
        {"husband of 17",
         1,
         [](int p) {
             // The clean head has sex 1, so a husband needs a head of sex 2; otherwise the rule on
             // spouses of the same sex would report too.
             setPerson(0, hh::kD04, "2");
             setPerson(p, hh::kD03, "1");
             setPerson(p, hh::kD04, "1");
             setPerson(p, hh::kD05, "42011");
         },
         {{202, "1 D03"}},
         {}},
        {"wife of 15",
         1,
         set({{hh::kD03, "1"}, {hh::kD04, "2"}, {hh::kD05, "42211"}}),
         {{214, "1 D03"}},
         {}},
        {"child as old as the head", 1, set({{hh::kD03, "2"}}), {{226, "2 D03"}}, {}},
        {"category 2 at 28", 0, set({{hh::kD02, "2"}, {hh::kD05, "41005"}}), {{239, "2 D02"}}, {}},
        {"category 2 at 54", 0, set({{hh::kD02, "2"}, {hh::kD05, "34610"}}), {{239, "2 D02"}}, {}},
        {"category 2 at 65", 0, set({{hh::kD02, "2"}, {hh::kD05, "33609"}}), {{239, "2 D02"}}, {}},
        {"category 3 at 65",
         0,
         set({{hh::kD02, "3"}, {hh::kD05, "33609"}}),
         {{252, "2 D02"}},
         {{151, "1 D02-0"}}},
        {"75 a month before", 1, set({{hh::kD05, "32601"}}), {{486, "2 D05"}}, {}},
        // Within the limits.
        {"category 2 at 55", 0, set({{hh::kD02, "2"}, {hh::kD05, "34609"}}), {}, {}},
        {"category 2 at 64", 0, set({{hh::kD02, "2"}, {hh::kD05, "33709"}}), {}, {}},
        {"category 3 at 64",
         0,
         set({{hh::kD02, "3"}, {hh::kD05, "33709"}}),
         {},
         {{151, "1 D02-0"}}},
        {"husband of 18",
         1,
         [](int p) {
             setPerson(0, hh::kD04, "2");
             setPerson(p, hh::kD03, "1");
             setPerson(p, hh::kD04, "1");
             // October 2008 gives 18 in October 2026 but 17 in September, so this case pins the
             // spouse's age to R and not to R'.
             setPerson(p, hh::kD05, "42010");
         },
         {},
         {}},
        {"wife of 16", 1, set({{hh::kD03, "1"}, {hh::kD04, "2"}, {hh::kD05, "42210"}}), {}, {}},
        {"child a year younger", 1, set({{hh::kD03, "2"}, {hh::kD05, "34601"}}), {}, {}},
        {"74 a month before", 1, set({{hh::kD05, "32701"}}), {}, {}},
    };
    expectPersonCases(cases);
}

TEST_F(HouseholdMemberRules, HeadRules) {
    // Row 190 reports D03 for the head, where other persons get D05. The lower limit uses the age
    // in October: 42410 (October 2012) is 14 and reports, 42310 is 15 and passes. Category 4 is
    // accepted for the head only, and 75 outside the birth month September passes here although
    // row 486 reports it for persons 1 on.
    const struct {
        std::vector<std::pair<rec::Field, const char*>> head;
        Findings expected;
    } cases[] = {
        {{{hh::kD01, "  "}}, {{122, "1 D01-0"}}},
        {{{hh::kD02, " "}}, {{122, "1 D01-0"}, {123, "1 D02-0"}}},
        {{{hh::kD03, " "}}, {{122, "1 D01-0"}, {136, "1 D03-0"}}},
        {{{hh::kD02, "5"}}, {{123, "1 D02-0"}}},
        {{{hh::kD03, "1"}}, {{136, "1 D03-0"}}},
        // 75 in a September birth month with category 1 to 3, or below 15.
        {{{hh::kD05, "32609"}}, {{190, "2 D03-0"}}},
        {{{hh::kD05, "32609"}, {hh::kD02, "4"}}, {}},
        {{{hh::kD05, "32601"}}, {}},
        {{{hh::kD05, "50201"}}, {{190, "2 D03-0"}}},
        {{{hh::kD05, "42410"}}, {{190, "2 D03-0"}}},
        {{{hh::kD05, "42310"}}, {}},
    };
    for (const auto& c : cases) {
        const auto change = [&](int) {
            for (const auto& [field, value] : c.head) setPerson(0, field, value);
        };
        EXPECT_EQ(stage3With(change, 0), c.expected) << c.head[0].second;
    }
}

TEST_F(HouseholdMemberRules, HouseholdRulesOverThePersonsExamined) {
    const auto spouses = [](int a, int b) {
        return [a, b](int) {
            // With a equal to b the same person is set twice, which leaves one spouse and no
            // finding. Two spouses report once, under the first of them.
            for (int p : {a, b}) {
                setPerson(p, hh::kD03, "1");
                setPerson(p, hh::kD04, "2");
            }
        };
    };
    EXPECT_EQ(stage3With(spouses(1, 12), 0), (Findings{{149, "1 D03-1"}}));
    EXPECT_EQ(stage3With(spouses(5, 5), 0), Findings{});
    EXPECT_EQ(stage3With(
                  [&](int p) {
                      spouses(1, 12)(p);
                      setPart(hh::kD00, "12");
                  },
                  0),
              Findings{});

    const auto third = [](int p) { setPerson(p, hh::kD02, "3"); };
    for (int p : {0, 12}) EXPECT_EQ(stage3With(third, p), (Findings{{151, "1 D02-0"}}));
    EXPECT_EQ(stage3With(
                  [&](int p) {
                      third(p);
                      setPerson(5, hh::kD02, "2");
                      // January 1965 gives 61 in September 2026, inside the 55 to 64 of category
                      // 2, so person 5 silences row 151 without a finding of its own.
                      setPerson(5, hh::kD05, "34001");
                  },
                  12),
              Findings{});
}

// Only persons 0 to n - 1 are examined; a count past the 13 persons ends
// the stage when the first per-person block reaches person 13.
TEST_F(HouseholdMemberRules, PersonCount) {
    const auto wrong = [](std::initializer_list<int> persons) {
        // Copying an initializer_list does not copy its elements, which last only until the end of
        // the full expression that calls wrong. The returned change must therefore run within that
        // expression, as it does inside EXPECT_EQ.
        return [persons](int) {
            for (int p : persons) setPerson(p, hh::kD02, "9");
        };
    };
    const auto withCount = [&](const char* d00, std::function<void(int)> change) {
        return [d00, change](int p) {
            setPart(hh::kD00, d00);
            change(p);
        };
    };
    EXPECT_EQ(stage3With(withCount("  ", wrong({5})), 0), Findings{});
    EXPECT_EQ(stage3With(withCount("03", wrong({5})), 0), Findings{});
    EXPECT_EQ(stage3With(withCount("03", wrong({2})), 0), (Findings{{125, "1 D02-2"}}));
    EXPECT_EQ(stage3With(withCount("-1", wrong({5})), 0), Findings{});
    EXPECT_EQ(stage3With(withCount("13", wrong({12})), 0), (Findings{{135, "1 D02-12"}}));
    for (const char* count : {"14", "99"}) {
        const auto change = withCount(count, [](int) {
            setPerson(12, hh::kD02, "9");
            // Would report row 136 + 1 = 137 if the stage got past the category block, which fails
            // at person 13 after reporting person 12.
            setPerson(1, hh::kD03, "9");
        });
        EXPECT_EQ(stage3With(change, 0), (Findings{{0, "1"}, {135, "1 D02-12"}})) << count;
    }
    // A count of "00" with blank persons: the head's rules only.
    EXPECT_EQ(stage3With(
                  [](int) {
                      setPart(hh::kD00, "00");
                      // One field spanning the whole record, given an empty value, blanks all
                      // items of the person at once.
                      for (int p = 0; p < hh::kPersons; ++p)
                          setPerson(p, rec::Field{0, hh::kPersonSize}, "");
                  },
                  0),
              (Findings{{122, "1 D01-0"}, {123, "1 D02-0"}, {136, "1 D03-0"}, {177, "1 D05-0"}}));
}

TEST_F(HouseholdMemberRules, ReferenceDates) {
    // In January R' has the month 00, at which no age is determined.
    state().Settings.set("VAL_USED_YEAR", "20260101");
    // With the usual reference date this person is 28 and reports row 239 + 12 = 251.
    const auto category2 = [](int p) {
        setPerson(p, hh::kD02, "2");
        setPerson(p, hh::kD05, "41005");
    };
    EXPECT_EQ(stage3With(category2, 12), Findings{});
    EXPECT_EQ(stage3With([](int p) { setPerson(p, hh::kD05, "32601"); }, 12), Findings{});

    // A month that is no number leaves the ages at R undetermined and ends
    // the stage where R' is first formed: at the age limit of persons 1 on.
    state().Settings.set("VAL_USED_YEAR", "2026ab01");
    // The head's age of 6 would report row 190 if it could be determined. Person 2's finding shows
    // that the income kind rule runs before the failure. Person 3's missing row 461 + 3 = 464
    // shows that the income code rule runs after the age limit of row 486, so row numbers do not
    // give the order of evaluation.
    const auto findings = [](int) {
        setPerson(0, hh::kD05, "50201");
        setPerson(2, hh::kD07, "99");
        setPerson(3, hh::kD06, "9");
        setPerson(3, hh::kD07, "  ");
    };
    EXPECT_EQ(stage3With(findings, 0), (Findings{{0, "1"}, {267, "1 D07-2"}}));
}

}  // namespace
}  // namespace checkstest
