// Stage 7: the plausibility warnings, each on its minimal change.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "HouseholdCrossFixture.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

// Adds nothing to the base fixture and only gives the suite its name. An expected list also holds
// rows outside 571 to 578, such as 434 or 534, where the change behind a case brings them along.
class HouseholdCrossPlausibility : public HouseholdCrossFixture {};

// The level comes first, then the items, as findings() joins them. Row 572 names the items of all
// three blocks even when a case changes block B alone.
const std::string k572 = "2 A08 B43 B44 B46 E43 E44 E46 C43 C44 C46";
// All thirteen person slots are named, although taxBase sets D16 for the first two only.
const std::string k576 =
    "2 B41 D02-0 D16-0 D16-1 D16-2 D16-3 D16-4 D16-5 D16-6 D16-7 D16-8 D16-9 D16-10 D16-11 D16-12";
const std::string k577 =
    "2 A23 D08-0 D08-1 D08-2 D08-3 D08-4 D08-5 D08-6 D08-7 D08-8 D08-9 D08-10 D08-11 D08-12 "
    "D13-0 D13-1 D13-2 D13-3 D13-4 D13-5 D13-6 D13-7 D13-8 D13-9 D13-10 D13-11 D13-12";
const std::string k578 =
    "2 D05-0 D05-1 D05-2 D05-3 D05-4 D05-5 D05-6 D05-7 D05-8 D05-9 D05-10 D05-11 D05-12 "
    "D08-0 D08-1 D08-2 D08-3 D08-4 D08-5 D08-6 D08-7 D08-8 D08-9 D08-10 D08-11 D08-12";

// Puts the new row ahead of those already in the table, so a search from the front meets it first.
// A longer key is cut to leave room for the NUL.
void addInsurer(std::string_view key, int32_t group) {
    rec::HokenInfoRec row{};  // the key ends in a NUL
    std::memcpy(row.key, key.data(), std::min(key.size(), sizeof row.key - 1));
    row.group = group;
    HokenInfoTableT& table = state().HokenInfoTable;
    table.rows.insert(table.rows.begin(), row);
    // The table keeps its count apart from the vector, so the two have to be brought in line after
    // every change.
    table.count = static_cast<int32_t>(table.rows.size());
}

// An insurer that cannot be found ends like a blank A04, with row 571 on A04. Blanks around the
// number do not prevent the match.
TEST_F(HouseholdCrossPlausibility, InsurersGroup) {
    const Findings fired{{571, "2 A04"}};
    expectCases({
        {"insurer box empty", [this] { host_.insurer = ""; }, fired},
        {"no prefecture chosen", [this] { host_.prefecture = ""; }, fired},
        {"insurer not in the table", [this] { host_.insurer = "105"; }, fired},
        {"blanks around the insurer", [this] { host_.insurer = " 104 "; }, {}},
        {"A04 blank", [] { setPart(hh::kA04, ""); }, fired},
        {"first of two rows counts", [] { addInsurer("13104", 3); }, fired},
        {"empty table",
         [] {
             state().HokenInfoTable.rows.clear();
             state().HokenInfoTable.count = 0;
         },
         fired},
    });
}

TEST_F(HouseholdCrossPlausibility, ReductionsAndHouseholdItems) {
    // Half of 10000 + 5000 is 7500, the amount B46 is held against. With 7400 the difference is
    // 100 and row 572 fires; with 7401 it is 99 and nothing does. The sign does not matter, as
    // 7600 shows with -100.
    const auto blockB = [](char a08, const char* b46) {
        reducedHousehold(a08);
        setPremium('B', 43, "10000");
        setPremium('B', 44, "5000");
        setPremium('B', 46, b46);
    };
    expectCases({
        {"A08 5, difference 0", [&] { blockB('5', "7500"); }, {}},
        {"A08 5, difference 100", [&] { blockB('5', "7400"); }, {{572, k572}}},
        {"A08 5, difference 99", [&] { blockB('5', "7401"); }, {}},
        {"A08 8, difference -100",
         [&] {
             blockB('8', "7600");
             // The same A23 brings rows 562 and 575 when A08 is 5, but neither of them when it is
             // 8.
             setHeader(rec::header::kA23, "330000");
         },
         {{434, "2 A08"}, {572, k572}}},
        {"A08 5, E43 blank",
         [] {
             // With nothing in E43, half of the 2000 in E44 is exactly the 1000 in E46, so row 572
             // stays out and only 534 reports the blank.
             reducedHousehold('5');
             setPremium('E', 43, "");
             setPremium('E', 44, "2000");
             setPremium('E', 46, "1000");
         },
         {{534, "1 B43 E43"}}},
        {"A08 5, C46 blank",
         [] {
             reducedHousehold('5');
             setPremium('C', 46, "");
         },
         {{411, "1 A08"}, {414, "1 A08"}}},
        {"A08 1 is not examined", [] { setPremium('B', 46, "999999"); }, {{412, "1 A08"}}},
        {"A21 8", [] { setPart(hh::kA21, "8"); }, {{573, "2 A21"}}},
        {"A22 blank with A08 1", [] { setHeader(rec::header::kA22, ""); }, {{565, "2 A22"}}},
        {"A22 blank with A08 3",
         [] {
             reducedHousehold('3');
             setHeader(rec::header::kA22, "");
         },
         {{565, "2 A22"}, {574, "2 A08 A22"}}},
        {"A23 330000 with A08 5",
         [] {
             reducedHousehold('5');
             // 330000 is the highest A23 that still fires row 575 with A08 5; the next case goes
             // one above it.
             setHeader(rec::header::kA23, "330000");
         },
         {{562, "2 A23 _ A08 A22"}, {575, "2 A08 A23"}}},
        {"A23 330001 with A08 5",
         [] {
             reducedHousehold('5');
             setHeader(rec::header::kA23, "330001");
         },
         {}},
    });
}

TEST_F(HouseholdCrossPlausibility, PersonsIncomesAndTaxBase) {
    // Two persons with 100 each make a base of 200, so B41 fires row 576 from 60 on. A head of
    // category 4 drops out of the base, leaving 100, and 30 is then enough. A06 moves along with
    // the category, from 2 to 1.
    const auto taxBase = [](const char* head, const char* b41) {
        setPerson(0, hh::kD02, head);
        setPart(hh::kA06, std::string_view(head) == "4" ? "1" : "2");
        setPerson(0, hh::kD16, "100");
        setPerson(1, hh::kD16, "100");
        setPremium('B', 41, b41);
    };
    // Fills the third person, who is examined only when D00 is at least 3. That is why the same
    // child with a count of 2 gives no finding.
    const auto child = [](const char* count, const char* d05, const char* d08) {
        setPart(hh::kD00, count);
        setPerson(2, hh::kD05, d05);
        setPerson(2, hh::kD08, d08);
        setPerson(2, hh::kD15, "330000");
    };
    expectCases({
        {"B41 30 percent of the tax base", [&] { taxBase("1", "60"); }, {{576, k576}}},
        {"B41 59 of 200", [&] { taxBase("1", "59"); }, {}},
        {"head of category 4 left out", [&] { taxBase("4", "30"); }, {{576, k576}}},
        {"no tax base",
         [] {
             // Without any D16 there is no base to take a share of, so row 557 reports B41 in
             // place of 576.
             setPerson(0, hh::kD16, "");
             setPerson(1, hh::kD16, "");
         },
         {{557, "2 B41"}}},
        {"A23 20000000 above the incomes",
         [] { setHeader(rec::header::kA23, "24500000"); },
         {{577, k577}}},
        {"A23 19999999 above the incomes",
         [] {
             setHeader(rec::header::kA23, "24500000");
             // The incomes add up to 4500000, which puts A23 exactly 20000000 above them. One more
             // in D13 brings the gap to 19999999, just under the limit.
             setPerson(1, hh::kD13, "1");
         },
         {}},
        {"a child of 14 with income", [&] { child("3", "42410", "1"); }, {{578, k578}}},
        {"a child of 14 without income", [&] { child("3", "42410", "0"); }, {}},
        {"a child of 15 with income", [&] { child("3", "42310", "1"); }, {}},
        {"a child of 14 not counted", [&] { child("2", "42410", "1"); }, {}},
        {"a child whose birth is no date", [&] { child("3", "4241x", "1"); }, {}},
        {"D00 0.6 is below 1",
         [] {
             // The A23 below fires row 577 with the usual D00. Its absence here shows that 0.6 is
             // not rounded up to one person.
             setPart(hh::kD00, ".6");
             setHeader(rec::header::kA23, "24500000");
         },
         {}},
        {"fourteen persons end the stage after row 575",
         [] {
             // One more than the thirteen person slots. Row 573 is still reported, next to row 0
             // with its bare level, but rows 576 to 578 are not reached.
             setPart(hh::kD00, "14");
             setPart(hh::kA21, "8");
         },
         {{0, "1"}, {573, "2 A21"}}},
    });
}

}  // namespace
}  // namespace checkstest
