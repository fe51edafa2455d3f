// Stage 4: household items against one another, the persons, the caps and
// the other households of the store, each rule on its minimal change.
#include "HouseholdCrossFixture.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

class HouseholdCrossItemRules : public HouseholdCrossFixture {
  protected:
    // Another household of the store file with its A21, B44 and E44.
    static void addOther(const char* a21, const char* b44, const char* e44) {
        // The other household is made by editing the current one, storing a copy and putting the
        // part back. It therefore inherits whatever the case changed before the call. The header
        // is not edited and needs no saving.
        const std::string part = state().CurSetai;
        setPart(hh::kA21, a21);
        setPremium('B', 44, b44);
        setPremium('E', 44, e44);
        state().OtherSetaiList.push_back(OtherSetai{state().CurHeader, state().CurSetai});
        state().CurSetai = part;
    }
};

// In this file row 577 fires at an A23 of 24500000 against incomes of 3000000 + 1500000, whereas
// the 5000000 of the unchanged record passes.
const std::string k577 =
    "2 A23 D08-0 D08-1 D08-2 D08-3 D08-4 D08-5 D08-6 D08-7 D08-8 D08-9 D08-10 D08-11 D08-12 "
    "D13-0 D13-1 D13-2 D13-3 D13-4 D13-5 D13-6 D13-7 D13-8 D13-9 D13-10 D13-11 D13-12";
// Row 576 names B41, the head's category and the tax bases of all 13 places in the record.
const std::string k576 =
    "2 B41 D02-0 D16-0 D16-1 D16-2 D16-3 D16-4 D16-5 D16-6 D16-7 D16-8 D16-9 D16-10 D16-11 D16-12";

TEST_F(HouseholdCrossItemRules, HouseholdItems) {
    expectCases({
        {"A13 without A18", [] { setPart(hh::kA18, ""); }, {{512, "2 A18 A13"}}},
        {"A18 without A13", [] { setPart(hh::kA13, "0"); }, {{513, "2 A13 A18"}}},
        {"neither",
         [] {
             // Blank and 0 count alike as not filled in, so the pair agrees.
             setPart(hh::kA13, "");
             setPart(hh::kA18, "0");
         },
         {}},
        {"special measure 2, not reduced, B46 0",
         [] {
             // Row 514 wants a reduced household and an amount in B46, and names just the items
             // that fail: both here, A08 alone once B46 is 100, B46 alone for a reduced household
             // without it.
             setPart(hh::kA21, "2");
             setPremium('B', 46, "0");
         },
         {{514, "1 A08 B46 A21"}}},
        {"special measure 6, not reduced, B46 100",
         [] {
             setPart(hh::kA21, "6");
             setPremium('B', 46, "100");
         },
         {{412, "1 A08"}, {514, "1 A08 A21"}}},
        {"special measure 5, reduced, B46 blank",
         [] {
             // reducedHousehold fills B46, so it has to run before the item is blanked. Rows 409
             // and 412 follow because B43 and B44 still call for a reduction.
             reducedHousehold('3');
             setPart(hh::kA21, "5");
             setPremium('B', 46, "");
         },
         {{409, "1 A08"}, {412, "1 A08"}, {514, "1 B46 A21"}}},
        {"special measure 2, reduced, B46 filled",
         [] {
             reducedHousehold('3');
             setPart(hh::kA21, "2");
         },
         {}},
        {"special measure 4 is not tested", [] { setPremium('B', 46, "0"); }, {}},
        {"special measure 7 without item 47",
         [] { setPart(hh::kA21, "7"); },
         {{519, "1 A21 B47 E47 C47"}}},
        {"special measure 7 with C47",
         [] {
             // C47 alone satisfies row 519, but then breaks row 536, which wants B47 and E47
             // beside it.
             setPart(hh::kA21, "7");
             setPremium('C', 47, "100");
         },
         {{536, "2 B47 E47 C47"}}},
    });
}

TEST_F(HouseholdCrossItemRules, OtherHouseholdsOfTheStore) {
    // B44 and E44 are compared with the other household's, at 30000 each in the unchanged record.
    // The pairs 3 with 5 and 5 with 3 use rows 515 and 516, the pair 1 with 1 uses rows 517 and
    // 518; 3 with 1 and 4 with 4 are left alone.
    expectCases({
        {"3 against 5 with another E44",
         [] {
             setPart(hh::kA21, "3");
             addOther("5", "30000", "3000");
         },
         {{516, "2 E44 A21"}}},
        {"5 against 3 with another B44, the next one equal",
         [] {
             // The second household agrees, yet the finding of the first must remain. Row 514 has
             // nothing to do with the comparison: A21 5 on a household that is not reduced sets it
             // off.
             setPart(hh::kA21, "5");
             addOther("3", "30001", "30000");
             addOther("3", "30000", "30000");
         },
         {{514, "1 A08 B46 A21"}, {515, "2 B44 A21"}}},
        {"3 against 1",
         [] {
             setPart(hh::kA21, "3");
             addOther("1", "1", "1");
         },
         {}},
        {"1 against 1 with both different",
         [] {
             setPart(hh::kA21, "1");
             addOther("1", "0", "0");
         },
         {{517, "2 B44 A21"}, {518, "2 E44 A21"}}},
        {"blank equals 0, leading zeros make no difference",
         [] {
             // Amounts are compared as numbers: 0 against blank, and 030000 against 30000.
             setPart(hh::kA21, "1");
             setPremium('B', 44, "0");
             setPremium('E', 44, "030000");
             addOther("1", "", "30000");
         },
         {}},
        {"element 0 alone", [] { setPart(hh::kA21, "3"); }, {}},
        {"4 against 4 is not compared", [] { addOther("4", "1", "1"); }, {}},
        {"list never prepared",
         [] {
             // An empty list ends the stage at the comparison. Row 512 has fired by then, while
             // the blank B43, which would bring row 534, is no longer looked at.
             setPart(hh::kA21, "1");
             setPart(hh::kA18, "");
             setPremium('B', 43, "");
             state().OtherSetaiList.clear();
         },
         {{0, "1"}, {512, "2 A18 A13"}}},
    });
}

TEST_F(HouseholdCrossItemRules, LeviesAndPersonKinds) {
    // Categories 2 and 3 both count as retired, so no general person is left.
    const auto retiredOnly = [] {
        setPerson(0, hh::kD02, "2");
        setPerson(1, hh::kD02, "3");
    };
    expectCases({
        {"retired persons only, levies of the first line",
         [&] {
             // Item 25 is filled so that rows 429 to 431 stay quiet about the retired persons.
             // Item 03 is blanked in B and E, the blocks whose item 03 rows 435 and 446 name. What
             // remains is item 05, reported both by the person rules and by stage 4, and B09.
             retiredOnly();
             setPremium('B', 9, "100");
             for (char block : {'B', 'E', 'C'}) setPremium(block, 25, "100");
             for (char block : {'B', 'E'}) setPremium(block, 3, "");
         },
         {{426, "1 B05"},
          {427, "1 E05"},
          {428, "2 C05"},
          {521, "1 B05"},
          {522, "1 E05"},
          {523, "1 C05"},
          {527, "1 B09"}}},
        {"general persons only, levies of the second line",
         [] {
             // The reverse case: second-line amounts without a retired person. C25 is reported
             // twice, by row 431 and by row 526.
             setPremium('C', 25, "100");
             setPremium('E', 29, "100");
         },
         {{431, "2 C25"}, {526, "1 C25"}, {531, "1 E29"}}},
        {"D00 blank tests no person kind",
         [] {
             // A blank D00 is not a count of 0: the kinds of person are then unknown and B29
             // passes, although E29 fires in the case above.
             setPart(hh::kD00, "");
             setPremium('B', 29, "100");
         },
         {}},
        {"B41 without E41", [] { setPremium('E', 41, "0"); }, {{533, "2 B41 E41"}}},
        {"B43 blank", [] { setPremium('B', 43, ""); }, {{534, "1 B43 E43"}}},
        {"B47 without E47", [] { setPremium('B', 47, "100"); }, {{535, "2 B47 E47"}}},
        {"C47 with B47 but E47 0",
         [] {
             // Row 536 needs B47 and E47 together; one of the two is not enough.
             setPremium('B', 47, "100");
             setPremium('E', 47, "0");
             setPremium('C', 47, "100");
         },
         {{535, "2 B47 E47"}, {536, "2 B47 E47 C47"}}},
        {"B48 with B45 a yen below the cap",
         [] {
             // The excess B48 makes sense once B45 has reached its cap of 660000. At 659999 row
             // 537 fires, at exactly 660000 it does not.
             setPremium('B', 45, "659999");
             setPremium('B', 48, "1");
         },
         {{537, "2 B48 B45"}}},
        {"B48 with B45 at the cap",
         [] {
             setPremium('B', 45, "660000");
             setPremium('B', 48, "1");
         },
         {}},
        {"E48 with E45 below the cap", [] { setPremium('E', 48, "1"); }, {{538, "2 E48 E45"}}},
        {"C48 with C45 below the cap", [] { setPremium('C', 48, "1"); }, {{539, "2 C48 C45"}}},
        {"A06 2 with a head of category 4 alone",
         [] {
             // D00 1 leaves a head of category 4, who does not count as insured. The household
             // then has no general person for its item 05 levies, hence rows 426 to 428 and 521 to
             // 523, while A06 2 contradicts the head in rows 422 and 540.
             setPart(hh::kD00, "1");
             setPerson(0, hh::kD02, "4");
         },
         {{422, "1 A06"},
          {426, "1 B05"},
          {427, "1 E05"},
          {428, "2 C05"},
          {441, "1 A06"},
          {521, "1 B05"},
          {522, "1 E05"},
          {523, "1 C05"},
          {540, "1 D02-0 A06"}}},
        {"C43 0 with C45", [] { setPremium('C', 43, "0"); }, {{556, "2 C43 C45"}}},
    });
}

TEST_F(HouseholdCrossItemRules, PersonIncomesAndAges) {
    // Raises D00 to 3 so that the person at index 2 is visited. D12 and D13 of that person stay
    // blank, which leaves D15 to decide the case.
    const auto third = [](const char* d08, const char* d15) {
        setPart(hh::kD00, "3");
        setPerson(2, hh::kD08, d08);
        setPerson(2, hh::kD15, d15);
    };
    expectCases({
        {"third person with income, no basic deduction",
         [&] { third("1000000", "0"); },
         {{543, "1 D08-2 D12-2 D13-2 D15-2"}}},
        {"with the basic deduction", [&] { third("1000000", "330000"); }, {}},
        {"without income", [&] { third("0", ""); }, {}},
        {"fourth person not visited", [] { setPerson(3, hh::kD08, "1000000"); }, {}},
        {"head alone without income but with tax base",
         [] {
             // Half of 1500 is 750, far below the B41 of 200000, so row 436 joins the finding
             // about the missing income.
             setPart(hh::kD00, "1");
             setPerson(0, hh::kD08, "");
             setPerson(0, hh::kD16, "1500");
         },
         {{436, "2 B41"}, {554, "2 D08-0"}, {576, k576}}},
        {"tax base total below 0",
         [] {
             // The sum is what counts: -3000000 - 1 is below 0, and row 520 names the head's item
             // for it.
             setPerson(0, hh::kD16, "-3000000");
             setPerson(1, hh::kD16, "-1");
         },
         {{436, "2 B41"}, {520, "1 D16-0"}}},
        {"no tax base with an income levy",
         [] {
             // With no tax base at all row 557 takes over, and the half-of-tax-base test of row
             // 436 does not fire.
             setPerson(0, hh::kD16, "");
             setPerson(1, hh::kD16, "");
         },
         {{557, "2 B41"}}},
        {"insured income above 20000000 without B48",
         [] { setPerson(0, hh::kD08, "20000001"); },
         {{558, "2 B48"}}},
        {"the same income of a head of category 4",
         [] {
             // A head of category 4 is left out of the insured income, so the 20000001 that fires
             // row 558 for a general head passes. A06 goes to 1 so that row 422 does not fire.
             setPart(hh::kA06, "1");
             setPerson(0, hh::kD02, "4");
             setPerson(0, hh::kD08, "20000001");
         },
         {}},
        {"care levy, persons of 30 and 70",
         [] {
             // None of the three pairs has a person from 40 to 64, so row 428 reports C05 each
             // time. Row 555 fires for 30 and 70, one on either side of those ages, but not when
             // both are younger or both older.
             setPerson(0, hh::kD05, "40810");
             setPerson(1, hh::kD05, "33110");
         },
         {{428, "2 C05"}, {555, "2 D05-0"}}},
        {"care levy, persons of 30 and 39",
         [] {
             setPerson(0, hh::kD05, "40810");
             setPerson(1, hh::kD05, "36210");
         },
         {{428, "2 C05"}}},
        {"care levy, persons of 66 and 70",
         [] {
             setPerson(0, hh::kD05, "33510");
             setPerson(1, hh::kD05, "33110");
         },
         {{428, "2 C05"}}},
        {"fourteen persons end the stage after row 519",
         [] {
             // The count is one more than the record's 13 places. Rows 512 and 519 come before
             // that check; the blank B43 comes after it and stays unreported.
             setPart(hh::kD00, "14");
             setPart(hh::kA18, "");
             setPart(hh::kA21, "7");
             setPremium('B', 43, "");
         },
         {{0, "1"}, {512, "2 A18 A13"}, {519, "1 A21 B47 E47 C47"}}},
        {"A23 far from the incomes",
         [] { setHeader(rec::header::kA23, "24500000"); },
         {{577, k577}}},
    });
}

}  // namespace
}  // namespace checkstest
