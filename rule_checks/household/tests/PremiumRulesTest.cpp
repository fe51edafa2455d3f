// The premium sections B, E and C: one family of rules per section.
#include <cstdio>

#include "HouseholdFixture.h"

namespace setest {
namespace {

struct SectionKeys {
    char letter;
    int items;
    int a, b, c, d, e, f;  // first key of each part
    int32_t CapValues::*cap;
};

const SectionKeys kSections[] = {
    {'B', 10, 20, 38, 48, 51, 54, 55, &CapValues::iryo},
    {'E', 9, 56, 72, 81, 84, 87, 88, &CapValues::kouki},
    {'C', 9, 89, 105, 114, 117, 120, 121, &CapValues::kaigo},
};

std::string key(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", k);
    return text;
}
std::string code(char section, int row, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d", section, n + 20 * row);
    return text;
}
bool premiumKey(const std::string& k) { return k.size() == 3 && k >= "020" && k <= "121"; }

using PremiumRules = HouseholdCheck;

// Only the section's own rules are compared here: the cross rules that read
// the same items have tests of their own.
TEST_F(PremiumRules, EachRuleOfTheFamilyFiresOnItsOwnChange) {
    std::vector<Case> cases;
    for (const SectionKeys& s : kSections) {
        const char x = s.letter;
        // Part a: item n of row 1, then of row 2, may not be negative. The
        // totals and balances are kept, so that only part a speaks.
        int next = s.a;
        for (int n = 1; n <= s.items; ++n) {
            if (n == 5) continue;
            for (int row = 0; row < 2; ++row) {
                const std::string item = code(x, row, n);
                cases.push_back({item + " negative",
                                 [=](Household& h) {
                                     if (n == 9) {
                                         // the balance goes negative through item 8
                                         h.setPremium(code(x, row, 8), h.amount(code(x, row, 8)) +
                                                                           h.amount(item) + 100);
                                     } else {
                                         h.setPremium(item, -100);
                                     }
                                 },
                                 {key(next++)}});
            }
        }
        EXPECT_EQ(next, s.b);
        // Part b: row 3 is the sum of rows 1 and 2, exactly.
        for (int n = 1; n <= s.items; ++n)
            cases.push_back({code(x, 2, n) + " off by 1",
                             [=](Household& h) { h.shift(code(x, 2, n), 1); },
                             {key(s.b + n - 1)}});
        // Parts c and d of rows 1 and 2: tolerance 100; the change is carried
        // into row 3, which allows 200.
        for (int row = 0; row < 2; ++row) {
            for (const int off : {99, 100}) {
                const std::set<std::string> c =
                    off == 100 ? std::set{key(s.c + row)} : std::set<std::string>{};
                const std::set<std::string> d =
                    off == 100 ? std::set{key(s.d + row)} : std::set<std::string>{};
                cases.push_back({code(x, row, 5) + " total off by " + std::to_string(off),
                                 [=](Household& h) {
                                     for (int r : {row, 2}) {
                                         h.shift(code(x, r, 5), off);
                                         h.shift(code(x, r, 9), off);
                                     }
                                 },
                                 c});
                cases.push_back({code(x, row, 9) + " balance off by " + std::to_string(off),
                                 [=](Household& h) {
                                     for (int r : {row, 2}) h.shift(code(x, r, 9), off);
                                 },
                                 d});
            }
        }
        // Row 3 alone differs from rows 1 and 2 as well.
        const std::string b5 = key(s.b + 4), b9 = key(s.b + 8);
        cases.push_back({code(x, 2, 5) + " total off by 199",
                         [=](Household& h) {
                             h.shift(code(x, 2, 5), 199);
                             h.shift(code(x, 2, 9), 199);
                         },
                         {b5, b9}});
        cases.push_back({code(x, 2, 5) + " total off by 200",
                         [=](Household& h) {
                             h.shift(code(x, 2, 5), 200);
                             h.shift(code(x, 2, 9), 200);
                         },
                         {b5, b9, key(s.c + 2)}});
        cases.push_back({code(x, 2, 9) + " balance off by 199",
                         [=](Household& h) { h.shift(code(x, 2, 9), -199); },
                         {b9}});
        cases.push_back({code(x, 2, 9) + " balance off by 200",
                         [=](Household& h) { h.shift(code(x, 2, 9), -200); },
                         {b9, key(s.d + 2)}});
        // Part e: row 3's balance within 0 and the section's cap.
        for (const int over : {0, 1}) {
            cases.push_back({code(x, 2, 9) + " at cap + " + std::to_string(over),
                             [=, this](Household& h) {
                                 const long long cap = caps.*s.cap;
                                 h.setPremium(code(x, 0, 1), h.amount(code(x, 0, 1)) + cap + over -
                                                                 h.amount(code(x, 2, 9)));
                             },
                             over ? std::set{key(s.e)} : std::set<std::string>{}});
        }
        // Part f: a premium (item 45) but no balance; a zero balance is no
        // negative one.
        cases.push_back({code(x, 2, 9) + " zero",
                         [=](Household& h) {
                             for (int row : {0, 1})
                                 h.setPremium(code(x, row, 8), h.amount(code(x, row, 8)) +
                                                                   h.amount(code(x, row, 9)));
                         },
                         {key(s.f)}});
    }
    expectCases(cases, premiumKey);
}

TEST_F(PremiumRules, NotSetAmountFailsItsRowThreeSum) {
    // A left-aligned B21 is not a number: it fires its own rule and the row-3
    // sum that holds it.
    form.set("B21", "30000      ");
    run();
    const std::set<std::string> got = fired();
    EXPECT_TRUE(got.count("021"));
    EXPECT_TRUE(got.count("038"));
}

TEST_F(PremiumRules, BlankSectionsPass) {
    for (const SectionKeys& s : kSections)
        for (int row = 0; row < 3; ++row)
            for (int n = 1; n <= s.items; ++n) form.set(code(s.letter, row, n), "");
    run();
    for (const std::string& k : fired()) EXPECT_FALSE(premiumKey(k)) << k;
}

}  // namespace
}  // namespace setest
