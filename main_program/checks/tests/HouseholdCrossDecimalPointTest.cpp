// Stage 6: a decimal point in any item of a group names the whole group.
#include "HouseholdCrossFixture.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
using testsupport::sj;
namespace hh = rec::household;

class HouseholdCrossDecimalPoint : public HouseholdCrossFixture {};

// Builds an expected finding at level 1. Per person, the item is the outer loop: D01-0 to D01-12
// come first, then D02-0, the order in which the slots are compared.
std::string codes(std::initializer_list<const char*> items, bool perPerson) {
    std::string out = "1";
    for (const char* item : items)
        for (int p = 0; p < (perPerson ? 13 : 1); ++p)
            out += std::string(" ") + item + (perPerson ? "-" + std::to_string(p) : "");
    return out;
}

std::string premiumCodes() {
    std::string out = "1";
    for (char block : {'B', 'E', 'C'})
        for (int line = 0; line < 3; ++line)
            for (int k = 1; k <= (block == 'B' ? 10 : 9); ++k) {
                const int n = 20 * line + k;
                out += std::string(" ") + block + (n < 10 ? "0" : "") + std::to_string(n);
            }
    return out;
}

// The order is that of the slots and not that of the numbers. A22 and A23 lie in the header, the
// others in the household part, yet they share one row.
const std::string k567 =
    codes({"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A22", "A23",
           "A09", "A11", "A13", "A14", "A18", "A19", "A15", "A16", "A20", "A21"},
          false);
const std::string k568 = premiumCodes();
const std::string k569 = codes({"D01", "D02", "D03", "D04", "D05", "D06", "D07"}, true);
const std::string k570 = codes({"D08", "D12", "D13", "D15", "D16", "D17"}, true);

// The first two checks guard the expected strings themselves: 3 x (10 + 9 + 9) = 84 premium items,
// and persons counted from 0.
TEST_F(HouseholdCrossDecimalPoint, GroupsAndTheirCodes) {
    EXPECT_EQ(std::count(k568.begin(), k568.end(), ' '), 84);
    EXPECT_EQ(k569.substr(0, 12), "1 D01-0 D01-");
    // One point is enough for the full list of its group. Persons 3 and 12 lie beyond the D00 of
    // 2, so this stage does not stop at the persons counted.
    expectCases({
        {"B05 12.5", [] { setPremium('B', 5, "12.5"); }, {{568, k568}}},
        {"full-width point in D05 of person 3",
         [] { setPerson(3, hh::kD05, sj(u8"１．")); },
         {{569, k569}}},
        {"A22 with a point", [] { setHeader(rec::header::kA22, "1."); }, {{567, k567}}},
        {"A23 with a point", [] { setHeader(rec::header::kA23, "5000000.5"); }, {{567, k567}}},
        {"several points in one group",
         [] {
             // Three points in one group still give a single finding, since the row stands for the
             // group and not for the item.
             setPart(hh::kA13, "1.5");
             setPart(hh::kA18, "2.5");
             setPart(hh::kA21, ".");
         },
         {{567, k567}}},
        {"B01 and D08 of the head",
         [] {
             // Groups are tested independently, so a hit in one does not keep the next from being
             // reported.
             setPremium('B', 1, "1.5");
             setPerson(0, hh::kD08, "1.5");
         },
         {{568, k568}, {570, k570}}},
        {"A17 and D00 are not examined",
         [] {
             // Neither item is in the expected lists, and a point in them must stay without a
             // finding in the other stages too.
             setPart(hh::kA17, "1.");
             setPart(hh::kD00, "2.");
         },
         {}},
        {"other characters pass",
         [] {
             // None of these is a decimal point: minus sign, exponent, comma, full-width digits,
             // the half-width Japanese full stop and the middle dot. Person 5 is not counted, so
             // the number rules of the other stages leave the values alone.
             setPerson(5, hh::kD08, "-5");
             setPerson(5, hh::kD12, "1e3");
             setPerson(5, hh::kD13, "1,000");
             setPerson(5, hh::kD15, sj(u8"１２"));
             setPerson(5, hh::kD16, sj(u8"ｱ｡"));
             setPerson(5, hh::kD07, sj(u8"・"));
         },
         {}},
        {"a lone point in D17 of person 12", [] { setPerson(12, hh::kD17, "."); }, {{570, k570}}},
    });
}

// The blanks around 1.5 would reveal a rule that trims or realigns the stored item. The snapshots
// are copies, and the false result proves that a rule did fire during the run.
TEST_F(HouseholdCrossDecimalPoint, RecordUnchanged) {
    setPerson(4, hh::kD16, " 1.5 ");
    const std::string part = state().CurSetai;
    const auto persons = state().CurSetaiin;
    const std::string header = state().CurHeader;
    EXPECT_FALSE(runLaterRules());
    EXPECT_EQ(state().CurSetai, part);
    EXPECT_EQ(state().CurSetaiin, persons);
    EXPECT_EQ(state().CurHeader, header);
}

}  // namespace
}  // namespace checkstest
