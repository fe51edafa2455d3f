// Rules across the household form: reductions, row-3 amounts against the
// caps, premiums against the persons, income against the reduction limits.
#include <cmath>
#include <cstdio>
#include <string>

#include "HouseholdFixture.h"

namespace setest {
namespace {

using CrossRules = HouseholdCheck;
using Change = std::function<void(Household&)>;

// The changes run in order on the same household, so a later one sees and can replace what an
// earlier one wrote. The list is captured by value because the result outlives the argument.
Change all(std::vector<Change> changes) {
    return [=](Household& h) {
        for (const Change& c : changes) c(h);
    };
}
Change set(const std::string& code, const std::string& text) {
    return [=](Household& h) { h.set(code, text); };
}
Change premium(const std::string& code, long long value) {
    return [=](Household& h) { h.setPremium(code, value); };
}

// Reduction category A08 with item 6 of every row set to `ratio` of items 3
// and 4, and a head whose income (D08, no deduction) is `income`.
Change reduced(int a08, double ratio, long long income = 430000) {
    // Item 6 is computed from items 3 and 4 as they stand when the change runs, so a later change
    // of item 3 does not rescale it. With ratio 0.5 and 30000 in items 3 and 4 it becomes 15000.
    return [=](Household& h) {
        h.set("A08", std::to_string(a08));
        for (const char* section : {"B", "E", "C"})
            for (int row : {0, 20}) {
                // Item 6 is "B06" in row 1 and "B26" in row 2.
                const auto item = [&](int n) {
                    return std::string(section) + (n + row < 10 ? "0" : "") +
                           std::to_string(n + row);
                };
                h.setPremium(item(6),
                             std::llround(ratio * (h.amount(item(3)) + h.amount(item(4)))));
            }
        // With D15 at 0 nothing is deducted, so D16 takes the same amount as D08; a different D16
        // would fire rule 148 and disturb the expected keys.
        h.setAmount("D08-0", income);
        h.set("D15-0", "0");
        h.setAmount("D16-0", income);
    };
}

// Items 1 to 4, 6 to 8 (and 10) of one row of a section set to 0.
Change zeroRow(const std::string& x, int row) {
    return [=](Household& h) {
        // Items 5 and 9 are left out because they are the row's total and balance. `row` is an
        // offset, 0 or 20, so item 3 of row 2 is code 23.
        for (int n : {1, 2, 3, 4, 6, 7, 8, 10}) {
            if (n == 10 && x != "B") continue;
            char code[8];
            std::snprintf(code, sizeof code, "%s%02d", x.c_str(), n + row);
            h.setPremium(code, 0);
        }
    };
}

// The head insured himself (D02 4) and A06 1 to match.
const Change kHeadInsured = all({set("D02-0", "4"), set("A06", "1")});

TEST_F(CrossRules, Reductions) {
    // Category 9 goes with the same ratio as category 5.
    const std::pair<int, double> kRatios[] = {{2, 0.2}, {3, 0.3}, {4, 0.4}, {5, 0.5},
                                              {6, 0.6}, {7, 0.7}, {8, 0.8}, {9, 0.5}};
    std::vector<Case> cases;
    for (const auto& [a08, ratio] : kRatios)
        cases.push_back({"A08 " + std::to_string(a08), reduced(a08, ratio), {}});
    const Change b03 = premium("B03", 10000);
    // B06 is fixed by hand after B03 changes. The expected edges match 15000, half of 30000, lying
    // within a tenth of B06: 1.1 x 13637 is 15000.7 but 1.1 x 13636 is 14999.6, and 0.9 x 16666 is
    // 14999.4 but 0.9 x 16667 is 15000.3.
    const auto b06 = [&](long long v) { return all({reduced(5, 0.5), b03, premium("B06", v)}); };
    // Where all sections are wrong the keys come in threes, one each for B, E and C. The case
    // without a category relies on set() replacing the A08 that reduced() wrote.
    cases.insert(cases.end(),
                 {
                     {"A08 4 with reductions of 5/10", reduced(4, 0.5), {"153", "154", "155"}},
                     {"A08 9 with reductions of 9/10", reduced(9, 0.9), {"153", "154", "155"}},
                     {"B06 15000 of 30000", b06(15000), {}},
                     {"B06 13000 of 30000", b06(13000), {"153"}},
                     {"B06 13636 of 30000", b06(13636), {"153"}},
                     {"B06 13637 of 30000", b06(13637), {}},
                     {"B06 16666 of 30000", b06(16666), {}},
                     {"B06 16667 of 30000", b06(16667), {"153"}},
                     {"reductions without a category",
                      all({reduced(5, 0.5), set("A08", "1")}),
                      {"156", "157", "158"}},
                     {"category without reductions",
                      all({reduced(5, 0), set("A08", "5")}),
                      {"153", "154", "155", "156", "157", "158"}},
                 });
    expectCases(cases);
}

TEST_F(CrossRules, RowThreeAgainstTheCaps) {
    struct Section {
        char letter;
        int32_t CapValues::*cap;
        const char *capKey, *overKey, *cappedKey;
    };
    // The first key is the cap rule of the premium family. B starts at 20 and spends 18 keys on
    // negative items, 10 on row sums and 6 on totals and balances, which gives 054. E starts at 56
    // with one item fewer: 56 + 16 + 9 + 6 = 87, and C likewise reaches 120.
    const Section kSections[] = {{'B', &CapValues::iryo, "054", "160", "163"},
                                 {'E', &CapValues::kouki, "087", "161", "164"},
                                 {'C', &CapValues::kaigo, "120", "162", "165"}};
    std::vector<Case> cases;
    for (const Section& s : kSections) {
        const std::string x(1, s.letter);
        // Item 45 less 46 and 47 at the cap + over, with item 48 (the capped
        // part) of `capped`.
        const auto at = [=, this](long long over, long long capped) {
            return Change([=, this](Household& h) {
                h.setPremium(x + "08", capped);
                h.setPremium(x + "28", 0);
                // Item 1 moves by what item 45 less 47 lacks to the target. Item 49 also takes off
                // item 48, so over 2 with 1 capped stays one above the cap, while over 1 with 1
                // capped lands on it.
                const long long target = caps.*s.cap + over;
                h.setPremium(x + "01", h.amount(x + "01") + target -
                                           (h.amount(x + "45") - h.amount(x + "47")));
            });
        };
        cases.insert(cases.end(),
                     {
                         {x + " at the cap", at(0, 0), {}},
                         {x + " over the cap, nothing capped", at(1, 0), {s.capKey, s.overKey}},
                         {x + " capped down to the cap", at(1, 1), {}},
                         {x + " capped but still over", at(2, 1), {s.capKey, s.cappedKey}},
                     });
    }
    expectCases(cases);
}

TEST_F(CrossRules, PremiumsAgainstThePersons) {
    // Rule 139 accepts D02 2 from 55 to 65, so the birth date changes along with the code: year 39
    // of era 3 makes the spouse 60, which is also within middle age.
    const Change spouseEarly = all({set("D02-1", "2"), set("D05-1", "33910")});
    // Rule 179 comes with spouseEarly in each case that uses it, whatever row is emptied. In the
    // last case the negative B30 also fires 037, the rule against a negative item 10 in row 2.
    expectCases({
        {"head's income kind and A09 5", set("A09", "5"), {"159"}},
        {"head's income kind 04 and A09 5", all({set("A09", "5"), set("D07-0", "04")}), {}},
        {"B24 with an insured person", premium("B24", 100), {"167"}},
        {"E24 with an insured person", premium("E24", 100), {"168"}},
        {"C24 with an insured person of middle age", premium("C24", 100), {"169"}},
        {"B row 1 empty", zeroRow("B", 0), {"170"}},
        {"E row 1 empty", zeroRow("E", 0), {"171"}},
        {"C row 1 empty", zeroRow("C", 0), {"172"}},
        {"B row 2 empty with D02 2", all({spouseEarly, zeroRow("B", 20)}), {"173", "179"}},
        {"E row 2 empty with D02 2", all({spouseEarly, zeroRow("E", 20)}), {"174", "179"}},
        {"C row 2 empty with D02 2", all({spouseEarly, zeroRow("C", 20)}), {"175", "179"}},
        {"nobody with D02 1",
         all({kHeadInsured, spouseEarly}),
         {"170", "179", "182", "183", "184"}},
        {"a household of one with A06 1",
         all({kHeadInsured, set("D00", "1")}),
         {"185", "170", "182", "183", "184"}},
        {"B02 without B10", premium("B10", 0), {"186"}},
        {"B10 without B02", premium("B02", 0), {"186"}},
        {"B22 without B30", premium("B30", 0), {"187"}},
        {"B42 without B50", premium("B30", -5000), {"037", "187", "188"}},
    });
}

TEST_F(CrossRules, MiddleAgeCounts) {
    // Persons aged 40 to 64 count by D02: 1 for "169", "172" and "184", 2 or 3
    // for "175"; only with a known age and no failed D02 or D03 rule.
    const auto ages = [](const char* head, const char* spouse) {
        // The texts are era, two-digit year and month: 35910 is year 59 of era 3 and gives 40, and
        // one year later, 36010, gives 39.
        return all({set("D05-0", head), set("D05-1", spouse)});
    };
    // Month 10 has to be the reference month for the D02 2 spouse of 65 below; with another one
    // rule 139 would fire as well.
    const Change spouseEarly = set("D02-1", "2");
    // 184 is expected when no one with D02 1 is counted as middle-aged. Era 2 fires 133 and the
    // unknown age reads as 0, below the 16 of rule 137; since 133 did not pass, the spouse of that
    // case is not counted either.
    expectCases({
        {"head 39, spouse 65", ages("36010", "33410"), {"184"}},
        {"head 40, spouse 65", ages("35910", "33410"), {}},
        {"head 39, spouse 64", ages("36010", "33510"), {}},
        {"head 39, spouse 64 of a failed D02",
         all({ages("36010", "33510"), set("D02-1", "4")}),
         {"124-1", "184"}},
        {"head 39, spouse 64 of an unknown age (0, so also a young wife)",
         all({ages("36010", "33510"), set("D05-1", "23510")}),
         {"133-1", "137-1", "184"}},
        {"D02 2 aged 64",
         all({spouseEarly, set("D05-1", "33510"), zeroRow("C", 20)}),
         {"175", "179"}},
        {"D02 2 aged 65", all({spouseEarly, set("D05-1", "33410"), zeroRow("C", 20)}), {"179"}},
    });
}

TEST_F(CrossRules, PremiumAgainstIncome) {
    // Half of the D16 total (here 70000) is the most B41 may be.
    const Change lowIncome = all({set("D08-0", "500000"), set("D16-0", "70000")});
    // D06 1 calls for a D07 code and some income, so these fields change together; otherwise 141,
    // 142 or 145 would join the expected keys.
    const Change spouseEarns = all({set("D06-1", "1"), set("D07-1", "01"), set("D08-1", "500000"),
                                    set("D15-1", "430000"), set("D16-1", "70000")});
    // B41 is B01 plus B21, so 5000 gives 35000, exactly half of 70000, and 5001 exceeds it by one.
    const auto b41 = [](long long b01) { return premium("B01", b01); };  // B21 is 30000
    expectCases({
        {"B41 half the D16 total", all({lowIncome, b41(5000)}), {}},
        {"B41 over half the D16 total", all({lowIncome, b41(5001)}), {"180"}},
        {"B41 half the others' D16", all({kHeadInsured, spouseEarns, b41(5000)}), {}},
        {"B41 over half the others' D16", all({kHeadInsured, spouseEarns, b41(5001)}), {"181"}},
    });
}

TEST_F(CrossRules, IncomeLimitsOfTheReductionCategories) {
    const long long kiso = caps.kiso;
    // The two children are the persons 2 and 3 that D00 4 announces. As the head is not counted,
    // the limit rests on three persons: 3 x 350000 = 1050000 above kiso.
    const Change fourPersons = all({kHeadInsured, set("D00", "4"), [](Household& h) {
                                        h.addChild(2);
                                        h.addChild(3);
                                    }});
    // Year 29 of era 3 makes the spouse 70, and with D17 above 0 the person counts in
    // `pensioners`, which raises the limit of 176 by 150000.
    const Change pensioner = all({set("D05-1", "32910"), set("D17-1", "100000")});
    // The limits are tested in pairs, the exact amount and one more, with reduced() putting the
    // income into the head's D08. Two persons allow kiso + 700000 under category 2, so 700001
    // above kiso fires 176.
    expectCases({
        {"2/10: two persons at the limit", reduced(2, 0.2, kiso + 2 * 350000), {}},
        {"2/10: two persons over the limit", reduced(2, 0.2, kiso + 2 * 350000 + 1), {"176"}},
        {"2/10: A17 3 at the limit",
         all({reduced(2, 0.2, kiso + 3 * 350000), set("A17", "3")}),
         {}},
        {"2/10: A17 3 over the limit",
         all({reduced(2, 0.2, kiso + 3 * 350000 + 1), set("A17", "3")}),
         {"176"}},
        {"2/10: four persons with A06 1 count three",
         all({fourPersons, reduced(2, 0.2, kiso + 3 * 350000)}),
         {}},
        {"2/10: four persons with A06 1 over",
         all({fourPersons, reduced(2, 0.2, kiso + 3 * 350000 + 1)}),
         {"176"}},
        {"2/10: a pensioner's allowance",
         all({pensioner, reduced(2, 0.2, kiso + 2 * 350000 + 150000)}),
         {}},
        {"2/10: over a pensioner's allowance",
         all({pensioner, reduced(2, 0.2, kiso + 2 * 350000 + 150001)}),
         {"176"}},
        {"5/10: at the limit", reduced(4, 0.4, kiso + 245000), {}},
        {"5/10: over the limit", reduced(4, 0.4, kiso + 245001), {"177"}},
        {"7/10: at the limit", reduced(7, 0.7, kiso), {}},
        {"7/10: over the limit", reduced(7, 0.7, kiso + 1), {"178"}},
    });
}

}  // namespace
}  // namespace setest
