// Stage 5: the count A22 and the amount A23 of the record header, each rule
// on its minimal change.
#include "HouseholdCrossFixture.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

// Both setters are static, so the case lambdas can call them without capturing the fixture.
class HouseholdCrossA22A23 : public HouseholdCrossFixture {
  protected:
    static void a22(const char* value) { setHeader(rec::header::kA22, value); }
    static void a23(const char* value) { setHeader(rec::header::kA23, value); }
};

// Row 577 names D08 and D13 of persons 0 to 12, so the list has the same length however many
// persons D00 counts.
const std::string k577 =
    "2 A23 D08-0 D08-1 D08-2 D08-3 D08-4 D08-5 D08-6 D08-7 D08-8 D08-9 D08-10 D08-11 D08-12 "
    "D13-0 D13-1 D13-2 D13-3 D13-4 D13-5 D13-6 D13-7 D13-8 D13-9 D13-10 D13-11 D13-12";

// The cases start from A08 1, A22 2 and A23 5000000. With A08 1, A23 has to lie above the upper
// threshold, which follows 330000 + 510000 x A22: for A22 99 that is 50820000, so 5000000 is too
// low and row 564 fires. A count of 0 breaks the range and the count rule, but not the threshold.
TEST_F(HouseholdCrossA22A23, Ranges) {
    expectCases({
        {"A22 1", [] { a22("1"); }, {}},
        {"A22 99: the amount is at most the upper threshold",
         [] { a22("99"); },
         {{564, "2 A23 A08 A22"}}},
        {"A22 0", [] { a22("0"); }, {{559, "1 A22"}, {574, "2 A08 A22"}}},
        {"A22 00", [] { a22("00"); }, {{559, "1 A22"}, {574, "2 A08 A22"}}},
        {"A22 -1", [] { a22("-1"); }, {{559, "1 A22"}}},
        {"A22 no number ends the stage",
         [] {
             // A22 is converted before A23 is tested, so the letter ends the stage and the -1
             // never gets to row 560. Row 575 still shows because runLaterRules goes on to the
             // next stage after a failure.
             a22("A");
             a23("-1");
         },
         {{0, "1"}, {575, "2 A08 A23"}}},
        {"A23 0", [] { a23("0"); }, {{564, "2 A23 A08 A22"}, {575, "2 A08 A23"}}},
        {"A23 at its maximum", [] { a23("99999999999"); }, {{577, k577}}},
        {"A23 -1", [] { a23("-1"); }, {{560, "1 A23"}, {564, "2 A23 A08 A22"}, {575, "2 A08 A23"}}},
        {"A23 no number ends the stage after row 559",
         [] {
             // Row 559 reports the 0 before the conversion of A23 fails; this fixes the order of
             // the two tests.
             a22("0");
             a23("x");
         },
         {{0, "1"}, {559, "1 A22"}, {574, "2 A08 A22"}}},
    });
}

TEST_F(HouseholdCrossA22A23, AmountAgainstTheReductionClass) {
    // reducedHousehold writes an A23 of its own, so the amount has to be set after it.
    const auto household = [](char a08, const char* count, const char* amount) {
        reducedHousehold(a08);
        a22(count);
        a23(amount);
    };
    // The lower threshold follows 330000 + 280000 x A22: 890000 for two, 610000 for one. A08 4
    // takes amounts above 330000 up to the lower threshold, A08 2 those above the lower up to the
    // upper one. Row 434 in the A08 7 cases comes from the persons' incomes of 800000, not from
    // A23.
    expectCases({
        {"A08 7, 330000", [&] { household('7', "2", "330000"); }, {{434, "2 A08"}}},
        {"A08 7, 330001",
         [&] { household('7', "2", "330001"); },
         {{434, "2 A08"}, {561, "2 A23 A08"}}},
        {"A08 4, at the lower threshold", [&] { household('4', "2", "890000"); }, {}},
        {"A08 4, above the lower threshold",
         [&] { household('4', "2", "890001"); },
         {{562, "2 A23 _ A08 A22"}}},
        {"A08 4, 330000",
         [&] { household('4', "2", "330000"); },
         {{562, "2 A23 _ A08 A22"}, {575, "2 A08 A23"}}},
        {"A08 2, at the lower threshold",
         [&] { household('2', "1", "610000"); },
         {{563, "2 A23 _ A08 A22"}}},
        {"A08 2, above the lower threshold", [&] { household('2', "1", "610001"); }, {}},
        {"A08 2, at the upper threshold", [&] { household('2', "1", "840000"); }, {}},
        {"A08 2, above the upper threshold",
         [&] { household('2', "1", "840001"); },
         {{563, "2 A23 _ A08 A22"}}},
        {"A08 1, at the upper threshold",
         [] {
             // For three the upper threshold is 330000 + 3 x 510000 = 1860000. The threshold
             // itself still belongs to the class below, so A08 1 needs one yen more.
             a22("3");
             a23("1860000");
         },
         {{564, "2 A23 A08 A22"}}},
        {"A08 1, above the upper threshold",
         [] {
             a22("3");
             a23("1860001");
         },
         {}},
        {"A08 9 selects no class",
         [] {
             // With A08 1 an amount of 0 also brings row 564; its absence here shows that no
             // threshold was applied.
             setPart(hh::kA08, "9");
             a23("0");
         },
         {{575, "2 A08 A23"}}},
        {"A22 blank selects no class",
         [] {
             a22("");
             a23("0");
         },
         {{565, "2 A22"}, {575, "2 A08 A23"}}},
    });
}

TEST_F(HouseholdCrossA22A23, FilledInAsThePersonsIncomeKindsAsk) {
    const auto blanks = [] {
        a22("");
        a23("");
    };
    // Both counted persons start with D06 1, which asks for A22 and A23. One counted person of
    // kind 3 turns this round: both items must then be blank.
    expectCases({
        {"income kinds 1 and 2 with both blank",
         [&] {
             blanks();
             setPerson(1, hh::kD06, "2");
         },
         {{565, "2 A22"}, {566, "2 A23"}}},
        {"kind 3 with both blank",
         [&] {
             blanks();
             setPerson(1, hh::kD06, "3");
         },
         {}},
        {"kind 3 with both filled in",
         [] { setPerson(1, hh::kD06, "3"); },
         {{565, "2 A22"}, {566, "2 A23"}}},
        {"kind 3 of a person not counted", [] { setPerson(2, hh::kD06, "3"); }, {}},
        {"no income kind, both blank",
         [&] {
             // Neither a blank D06 nor kind 5 asks for the two items.
             blanks();
             setPerson(0, hh::kD06, "");
             setPerson(1, hh::kD06, "5");
         },
         {}},
        {"twenty persons end the stage after the ranges",
         [] {
             // The record has room for persons 0 to 12, so a count of 20 ends the stage before the
             // persons are visited. The range test of A22 has run by then, and row 574 comes from
             // a later stage.
             setPart(hh::kD00, "20");
             a22("0");
         },
         {{0, "1"}, {559, "1 A22"}, {574, "2 A08 A22"}}},
    });
}

}  // namespace
}  // namespace checkstest
