// The household items against the persons (rows 409 to 447), each rule on
// its minimal change of a clean household, with the findings of the other
// later rules that the same change brings.
#include "HouseholdCrossFixture.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

class HouseholdCrossPersonRules : public HouseholdCrossFixture {};

// Row 572 covers the third line of all three blocks at once: whichever block is wrong, items 43,
// 44 and 46 of B, E and C are named.
const std::string k572 = "2 A08 B43 B44 B46 E43 E44 E46 C43 C44 C46";
const std::string k576 =
    "2 B41 D02-0 D16-0 D16-1 D16-2 D16-3 D16-4 D16-5 D16-6 D16-7 D16-8 D16-9 D16-10 D16-11 D16-12";

// Births giving these ages at the end of October 2026 (R8): 75 also at the
// end of September.
constexpr const char* kAge14 = "42410";
// The births are written as era digit, year of the era and month: 36110 is October of Showa 61, or
// 1986. Ages 40 and 64 are the first and last of the care levy.
constexpr const char* kAge40 = "36110";
constexpr const char* kAge64 = "33710";
// The first age past the care levy, and the one at which a pensioner's deduction starts to count
// in the income limits below.
constexpr const char* kAge65 = "33610";
constexpr const char* kAge66 = "33510";
// Paired with the head's category below: a general head of this age fires row 447, one of category
// 4 does not.
constexpr const char* kAge75 = "32609";
constexpr const char* kAge111 = "20409";

// The other tests rest on this one: their findings can be put down to the change alone because the
// starting record has none. The loop does not restore the record, since reducedHousehold
// overwrites the same items for each kind. Kinds 6 to 8 are left out because incomes of 800000
// exceed their limit of 330000.
TEST_F(HouseholdCrossPersonRules, CleanHouseholdsFireNothing) {
    EXPECT_TRUE(runLaterRules());
    EXPECT_EQ(findings(), Findings{});
    for (char a08 : {'2', '3', '4', '5'}) {
        reducedHousehold(a08);
        EXPECT_TRUE(runLaterRules()) << a08;
        EXPECT_EQ(findings(), Findings{}) << a08;
    }
}

TEST_F(HouseholdCrossPersonRules, Reductions) {
    // Kind 2 takes two tenths, so items 03 and 04 call for a reduction of (100 + 50) x 2 / 10 = 30
    // in B06.
    const auto line1 = [](const char* b06) {
        reducedHousehold('2');
        setPremium('B', 3, "100");
        setPremium('B', 4, "50");
        setPremium('B', 6, b06);
    };
    // The expected amount must lie below 1.1 times and above 0.9 times the stored one. Stored 28
    // gives 30.8 and passes, 27 gives 29.7 and fails; stored 33 gives 29.7 and passes, 34 gives
    // 30.6 and fails.
    expectCases({
        {"expected 30, B06 30", [&] { line1("30"); }, {}},
        {"B06 28: 30 below 1.1 x 28", [&] { line1("28"); }, {}},
        {"B06 27: 30 at least 1.1 x 27", [&] { line1("27"); }, {{409, "1 A08"}}},
        {"B06 33: 30 above 0.9 x 33", [&] { line1("33"); }, {}},
        {"B06 34: 30 at most 0.9 x 34", [&] { line1("34"); }, {{409, "1 A08"}}},
        {"B06 blank", [&] { line1(""); }, {{409, "1 A08"}}},
        {"line blank",
         [&] {
             // With nothing to reduce the expected amount is 0, and a blank B06 agrees with it.
             line1("");
             setPremium('B', 3, "");
             setPremium('B', 4, "");
         },
         {}},
        {"not reduced",
         [&] {
             // The amounts would not fit, but a household of A08 1 has no expected reduction to
             // compare with.
             setPremium('B', 3, "100");
             setPremium('B', 6, "27");
         },
         {}},
        {"third line of E",
         [&] {
             // Items 43 and 44 of E call for 14000, and 0.9 x 20000 = 18000 is more than that.
             reducedHousehold('2');
             setPremium('E', 46, "20000");
         },
         {{410, "1 A08"}, {572, k572}}},
        {"second line of C without its reduction",
         [&] {
             // C23 alone calls for a reduction of 200 that C26 does not show, so the second line
             // is tested like the others.
             reducedHousehold('2');
             setPremium('C', 23, "1000");
         },
         {{411, "1 A08"}}},
        {"A08 8 takes half",
         [&] {
             // Half of 200000 and of 70000 matches what reducedHousehold stored, so rows 409 to
             // 411 stay quiet. Row 434 is about the incomes of 800000 against 330000.
             reducedHousehold('8');
             setHeader(rec::header::kA23, "330000");
         },
         {{434, "2 A08"}}},
    });
}

TEST_F(HouseholdCrossPersonRules, ReductionGoesWithAReducedHousehold) {
    expectCases({
        {"B46 of a household not reduced", [] { setPremium('B', 46, "100"); }, {{412, "1 A08"}}},
        {"C46 of a household not reduced", [] { setPremium('C', 46, "500"); }, {{414, "1 A08"}}},
        {"reduced without B46",
         [] {
             // Three rows see the same gap: 409 compares the amounts of the line, 412 asks whether
             // a reduced household has a B46 at all, and 572 looks at the third lines together.
             reducedHousehold('3');
             setPremium('B', 46, "0");
         },
         {{409, "1 A08"}, {412, "1 A08"}, {572, k572}}},
        {"reduced with C45 and C46 at 0",
         [] {
             // Without items 43 and 44 block C has nothing to reduce, and with C45 at 0 row 414
             // does not ask for C46.
             reducedHousehold('3');
             for (int n : {43, 44}) setPremium('C', n, "");
             setPremium('C', 45, "0");
             setPremium('C', 46, "0");
         },
         {}},
        {"reduced with C46 but no C45",
         [] {
             // The opposite contradiction: a reduction of 500 where the line calls for 0 and no
             // C45 is levied.
             reducedHousehold('3');
             for (int n : {43, 44}) setPremium('C', n, "");
             setPremium('C', 45, "0");
             setPremium('C', 46, "500");
         },
         {{411, "1 A08"}, {414, "1 A08"}, {572, k572}}},
    });
}

TEST_F(HouseholdCrossPersonRules, WorkKindCapsAndHeadCategory) {
    // The caps are 660000 for B45, 260000 for E45 and 170000 for C45. An amount equal to the cap
    // passes, one yen more fires the row of its block.
    expectCases({
        {"A09 5, head's income kind 01", [] { setPart(hh::kA09, "5"); }, {{415, "2 A09"}}},
        {"A09 5, head's income kind 04",
         [] {
             setPart(hh::kA09, "5");
             setPerson(0, hh::kD07, "04");
         },
         {}},
        {"A09 5, head's income kind blank",
         [] {
             // A blank D07 is not held against A09; just a filled-in kind that does not fit, such
             // as 01, is reported.
             setPart(hh::kA09, "5");
             setPerson(0, hh::kD07, "");
         },
         {}},
        {"B45 at the cap", [] { setPremium('B', 45, "660000"); }, {}},
        {"B45 above the cap", [] { setPremium('B', 45, "660001"); }, {{416, "1 B45"}}},
        {"B45 above the cap with B48",
         [] {
             // Once B48 holds an excess, B45 is no longer tested by row 416. Row 537 is content as
             // well, since B45 has reached the cap.
             setPremium('B', 45, "660001");
             setPremium('B', 48, "1");
         },
         {}},
        {"E45 above the cap", [] { setPremium('E', 45, "260001"); }, {{417, "1 E45"}}},
        {"C45 above the cap", [] { setPremium('C', 45, "170001"); }, {{418, "1 C45"}}},
        {"B49 at the cap",
         [] {
             // With B48 filled the cap is applied to B49. Row 537 appears because B45 is still
             // 150000.
             setPremium('B', 48, "10");
             setPremium('B', 49, "660000");
         },
         {{537, "2 B48 B45"}}},
        {"B49 above the cap",
         [] {
             // B49 is the amount above the cap, but the finding names B48.
             setPremium('B', 48, "10");
             setPremium('B', 49, "660001");
         },
         {{419, "1 B48"}, {537, "2 B48 B45"}}},
        {"cap setting that is no number",
         [] {
             // The setting is read after the work kind and before B02: row 415 is reported, and
             // B02 without B10, which would bring row 442, is not. restoreCleanRecord puts the
             // setting back for the next case.
             state().Settings.set("VAL_IRYO_FUKA", "abc");
             setPart(hh::kA09, "5");
             setPremium('B', 2, "100");
         },
         {{0, "1"}, {415, "2 A09"}}},
        {"A06 1 with a general head", [] { setPart(hh::kA06, "1"); }, {{422, "1 A06"}}},
        {"A06 1 with a head of category 4",
         [] {
             // A06 1 goes with a head of category 4 and A06 2 with other heads; the cases around
             // this one break the pairing from both sides.
             setPart(hh::kA06, "1");
             setPerson(0, hh::kD02, "4");
         },
         {}},
        {"A06 2 with a head of category 4",
         [] { setPerson(0, hh::kD02, "4"); },
         {{422, "1 A06"}, {540, "1 D02-0 A06"}}},
    });
}

TEST_F(HouseholdCrossPersonRules, LeviesAgainstThePersonsPresent) {
    const auto ages = [](const char* head, const char* other) {
        setPerson(0, hh::kD05, head);
        setPerson(1, hh::kD05, other);
    };
    // Item 24 must be empty while a general person is present, and a negative amount counts as
    // filled in. Text that is no number is passed over here without ending the stage.
    expectCases({
        {"B24 with a general person", [] { setPremium('B', 24, "-100"); }, {{423, "2 B24"}}},
        {"E24 with a general person", [] { setPremium('E', 24, "-100"); }, {{424, "1 E24"}}},
        {"C24 with a general person of care age",
         [] { setPremium('C', 24, "5"); },
         {{425, "2 C24"}}},
        {"B24 that is no number", [] { setPremium('B', 24, "abc"); }, {}},
        {"C24 with general persons of 65 and 66",
         [&] {
             // For block C a person counts just from 40 to 64. At 65 and 66 nobody does, so C24
             // may stay, but the C05 of the record now lacks its person.
             ages(kAge65, kAge66);
             setPremium('C', 24, "5");
         },
         {{428, "2 C05"}}},
        {"C24 with a general person of 64",
         [&] {
             ages(kAge64, kAge65);
             setPremium('C', 24, "5");
         },
         {{425, "2 C24"}}},
        {"C24 with a general person of 40",
         [&] {
             ages(kAge40, kAge65);
             setPremium('C', 24, "5");
         },
         {{425, "2 C24"}}},
        {"C04 with no general person of care age",
         [&] {
             // Row 440 mirrors row 425: C04 belongs to general persons of care age and is reported
             // when there are none.
             ages(kAge65, kAge66);
             setPremium('C', 4, "100");
         },
         {{428, "2 C05"}, {440, "2 C04"}}},
        {"nobody counted",
         [] {
             // A count of 0 is tested in full, unlike the blank D00 of the next case, and the
             // persons still stored in the record are ignored.
             setPart(hh::kD00, "0");
             for (char block : {'B', 'E', 'C'}) setPremium(block, 4, "100");
         },
         {{426, "1 B05"},
          {427, "1 E05"},
          {428, "2 C05"},
          {438, "2 B04"},
          {439, "2 E04"},
          {440, "2 C04"},
          {521, "1 B05"},
          {522, "1 E05"},
          {523, "1 C05"},
          {555, "2 D05-0"},
          {557, "2 B41"}}},
        {"D00 blank", [] { setPart(hh::kD00, ""); }, {}},
        {"B05 blank", [] { setPremium('B', 5, ""); }, {{426, "1 B05"}}},
        {"E05 no number", [] { setPremium('E', 5, "abc"); }, {}},
        {"E05 blank", [] { setPremium('E', 5, ""); }, {{427, "1 E05"}}},
        {"E05 zero", [] { setPremium('E', 5, "0"); }, {{427, "1 E05"}}},
        {"a retired person without second-line levies",
         [] { setPerson(1, hh::kD02, "2"); },
         {{429, "1 B25"}, {430, "1 E25"}, {431, "2 C25"}, {435, "1 B03"}, {446, "1 E03"}}},
        {"a retired person with second-line levies",
         [] {
             // Item 25 satisfies rows 429 to 431. Item 23 equals item 03 at 200000, which fits one
             // general and one retired person: 1 x 200000 on both sides.
             setPerson(1, hh::kD02, "3");
             for (char block : {'B', 'E', 'C'}) setPremium(block, 25, "100");
             for (char block : {'B', 'E'}) setPremium(block, 23, "200000");
         },
         {}},
        {"head of category 4 alone",
         [] {
             // With A06 set to 1 the head's category agrees, so row 422 is gone; row 441 still
             // objects that nobody in the household is insured.
             setPart(hh::kA06, "1");
             setPart(hh::kD00, "1");
             setPerson(0, hh::kD02, "4");
         },
         {{426, "1 B05"},
          {427, "1 E05"},
          {428, "2 C05"},
          {441, "1 A06"},
          {521, "1 B05"},
          {522, "1 E05"},
          {523, "1 C05"}}},
        {"B02 without B10", [] { setPremium('B', 2, "100"); }, {{442, "2 B02"}}},
        {"B22 without B30", [] { setPremium('B', 22, "100"); }, {{443, "2 B22"}}},
        {"B42 with B50",
         [] {
             // Items 02, 22 and 42 each need the tenth item of their line, and an amount of 1 is
             // enough.
             setPremium('B', 42, "100");
             setPremium('B', 50, "1");
         },
         {}},
    });
}

TEST_F(HouseholdCrossPersonRules, PerPersonLevyOfGeneralAndRetired) {
    // Two general persons and one retired. The E block is kept in balance, 2 x 100000 = 1 x
    // 200000, and item 25 is filled in all blocks, so that B23 alone decides the outcome.
    const auto threePersons = [](const char* b23) {
        setPart(hh::kD00, "03");
        setPerson(2, hh::kD02, "2");
        setPerson(2, hh::kD03, "2");
        setPerson(2, hh::kD05, "35001");
        setPremium('B', 3, "200");
        setPremium('B', 23, b23);
        setPremium('E', 23, "100000");
        for (char block : {'B', 'E', 'C'}) setPremium(block, 25, "100");
    };
    // General persons times B23 must equal retired persons times B03. The factors are crossed, so
    // a larger group goes with a smaller amount.
    expectCases({
        {"2 x 100 equals 1 x 200", [&] { threePersons("100"); }, {}},
        {"2 x 101 differs from 1 x 200", [&] { threePersons("101"); }, {{435, "1 B03"}}},
    });
}

TEST_F(HouseholdCrossPersonRules, IncomeLimitsOfTheReductionClasses) {
    expectCases({
        {"A08 2: income at the limit 330000 + 2 x 510000",
         [] {
             // The other person adds 300000, so the total is 1350000, exactly the limit for two
             // insured persons.
             reducedHousehold('2');
             setPerson(0, hh::kD08, "1050000");
         },
         {}},
        {"A08 2: one yen above",
         [] {
             reducedHousehold('2');
             setPerson(0, hh::kD08, "1050001");
         },
         {{432, "2 A08"}}},
        {"A08 2: a pensioner of 65 allows 150000 more",
         [] {
             // The total is 1200000 + 300000 = 1500000, which is the limit of 1350000 plus 150000.
             // Both the age and the pension in D17 are set for this.
             reducedHousehold('2');
             setPerson(0, hh::kD05, kAge65);
             setPerson(0, hh::kD08, "1200000");
             setPerson(0, hh::kD17, "1000000");
         },
         {}},
        {"A08 3 with nobody insured",
         [] {
             // The incomes are the same 800000 that a household of kind 3 passes with; changing
             // A06 is what makes row 433 fire.
             reducedHousehold('3');
             setPart(hh::kA06, "3");
         },
         {{433, "2 A08"}}},
        {"A08 6: income 800000", [] { reducedHousehold('6'); }, {{434, "2 A08"}}},
        {"A08 6: income 330000",
         [] {
             // 30000 and the other person's 300000 meet the limit of 330000 exactly.
             reducedHousehold('6');
             setPerson(0, hh::kD08, "30000");
         },
         {}},
        {"A08 2 with a blank D00 ends the stage",
         [] {
             // The income limit needs the number of persons, so a reduced household cannot go on
             // with a blank D00, while one with A08 1 passes. Row 422 lies before that point, and
             // B02 without B10 lies after it.
             reducedHousehold('2');
             setPart(hh::kA06, "1");
             setPart(hh::kD00, "");
             setPremium('B', 2, "100");
         },
         {{0, "1"}, {422, "1 A06"}}},
    });
}

TEST_F(HouseholdCrossPersonRules, TaxBaseAndHeadsAge) {
    // Amounts this small make the halves easy to see, at the price of row 576, which fires in most
    // of these cases and is not what they are about.
    const auto taxBases = [](const char* head, const char* other, const char* b41) {
        setPerson(0, hh::kD16, head);
        setPerson(1, hh::kD16, other);
        setPremium('B', 41, b41);
    };
    const auto head = [](const char* d02, const char* d05) {
        // A06 follows the category so that row 422 stays quiet. The string_view is needed because
        // == on two char pointers would compare addresses.
        setPart(hh::kA06, std::string_view(d02) == "4" ? "1" : "2");
        setPerson(0, hh::kD02, d02);
        setPerson(0, hh::kD05, d05);
    };
    // Half of 500 + 300 is 400: B41 may equal it, and 401 is too much. Row 447 tests the head's
    // age by category: 75 is too old for a general head, category 4 allows 75 but not 111, and
    // category 5 is not accepted for a head.
    expectCases({
        {"B41 half the tax base", [&] { taxBases("500", "300", "400"); }, {{576, k576}}},
        {"B41 above half", [&] { taxBases("500", "300", "401"); }, {{436, "2 B41"}, {576, k576}}},
        {"head of category 4, B41 above half",
         [&] {
             // For a head of category 4 the same excess is reported by row 437 in place of row
             // 436.
             head("4", "34505");
             taxBases("500", "300", "401");
         },
         {{437, "2 B41"}, {576, k576}}},
        {"head of category 4, the others without tax base",
         [&] {
             // The head's 500 is still there, but with 0 for the insured person neither the half
             // nor row 576 is tested.
             head("4", "34505");
             taxBases("500", "0", "401");
         },
         {}},
        {"general head of 75", [&] { head("1", kAge75); }, {{447, "1 D03-0"}}},
        {"head of category 4 and 75", [&] { head("4", kAge75); }, {}},
        {"head of category 4 and 111", [&] { head("4", kAge111); }, {{447, "1 D03-0"}}},
        {"head of category 5", [&] { head("5", "34505"); }, {{447, "1 D03-0"}}},
        {"head of category 5 who is no head",
         [&] {
             // Row 447 looks at the person as head through D03, where 0 marks the head; with 1 the
             // category is no longer objected to.
             head("5", "34505");
             setPerson(0, hh::kD03, "1");
         },
         {}},
        {"head of category 5 without birth", [&] { head("5", ""); }, {}},
    });
}

}  // namespace
}  // namespace checkstest
