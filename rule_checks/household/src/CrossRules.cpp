// Rules across the household form: reductions against the reduction
// category A08, row-3 amounts against the caps, premiums against the person
// summaries, and the household's income against its category's limit.
#include <cstdint>

#include "SeCheck.h"

namespace se {
namespace {

// Income allowances of the reduction categories.
constexpr int64_t kPerPersonTwoTenths = 350000;
// Multiplied in rule 177 by the persons beyond the first: four persons add 3 * 245000 = 735000.
constexpr int64_t kPerPersonFiveTenths = 245000;
constexpr double kPensionAllowance = 150000;

// Share of the premium that a reduction category A08 of 2 to 9 waives;
// 0 for any other category.
double reductionRatio(double a08) {
    // Category 2 gives 0.2 and so on up to 0.8 for category 8; 9 falls outside the pattern with
    // 0.5.
    for (int k = 2; k <= 8; ++k)
        if (a08 == k) return k / 10.0;
    return a08 == 9 ? 0.5 : 0;
}

// Items 3, 4 and 6 of every row: the reduction (item 6) must lie within 10%
// of the ratio applied to items 3 and 4.
bool reductionWrong(const SeCheck& c, int slotBase) {
    const double ratio = reductionRatio(c.A(8));
    // Without a reduction category there is no ratio to compare with; a reduction entered anyway
    // is left to reductionMismatch, which looks at row 3.
    if (ratio == 0) return false;
    for (int row = 0; row < 3; ++row) {
        // Rows lie 20 items apart, so item 6 is read as 6, 26 and 46.
        const auto S = [&](int n) { return c.value(slotBase + n + 20 * row); };
        const double expected = ratio * (S(3) + S(4));
        // The 10% is taken on the entered reduction. With ratio 0.7 and items 3 and 4 adding up to
        // 10000, 7000 is expected and about 6364 to 7777 passes. A row of zeros passes as well.
        if (0.9 * S(6) > expected || 1.1 * S(6) < expected) return true;
    }
    return false;
}

// Item 46 (row-3 reduction) present exactly when A08 is a reduction category.
bool reductionMismatch(const SeCheck& c, double item46) {
    const bool reduced = 2 <= c.A(8) && c.A(8) <= 9;
    return (reduced && item46 < 1) || (item46 > 0 && !reduced);
}

// Row 3 after reductions over the cap needs the capped amount (item 48).
bool overCapWithoutItem48(const SeCheck& c, int slotBase, int32_t cap) {
    const auto S = [&](int n) { return c.value(slotBase + n); };
    // An amount equal to the cap is not over it. With a cap of 650000, 700000 less 20000 leaves
    // 680000, so item 48 must be filled.
    return S(45) - S(46) - S(47) > cap && S(48) < 1;
}

bool item48WithItem49OverCap(const SeCheck& c, int slotBase, int32_t cap) {
    // A filled item 48 says the cap was applied, so item 49 may reach the cap but not pass it.
    return c.value(slotBase + 48) > 0 && c.value(slotBase + 49) > cap;
}

// Gross income less the pensioners' allowance above the limit.
bool incomeOver(const SeCheck& c, int64_t limit) {
    const PersonSummary& s = c.summary();
    // Two pensioners take 300000 off the gross income. Income equal to the limit is still within
    // it.
    return s.grossIncome - kPensionAllowance * s.pensioners > static_cast<double>(limit);
}

// Persons counted for the 2/10 category's limit.
int64_t householdSize(const SeCheck& c) {
    // A nonzero A17 takes precedence over the persons listed on the form.
    if (c.A(17) != 0) return static_cast<int64_t>(c.A(17));
    // A06 of 1 goes with a head whose D02 is 4 (rule 166). That head is listed but not counted, so
    // four listed persons give 3.
    return c.A(6) == 1 ? c.items().personCount() - 1 : c.items().personCount();
}

// Either amount filled while the other is below 1 is a mismatch; both empty is fine.
bool pairMismatch(double a, double b) { return (a > 0 && b < 1) || (b > 0 && a < 1); }

// Conditions get the check as const and just answer whether the rule is broken; marking is left to
// runRules. Most rules come in threes for the B, E and C blocks, which go with the iryo, kouki and
// kaigo caps.
const Rule kCrossRules[] = {
    {"153", [](const SeCheck& c) { return reductionWrong(c, kSlotB); }},
    {"154", [](const SeCheck& c) { return reductionWrong(c, kSlotE); }},
    {"155", [](const SeCheck& c) { return reductionWrong(c, kSlotC); }},
    {"156", [](const SeCheck& c) { return reductionMismatch(c, c.B(46)); }},
    {"157", [](const SeCheck& c) { return reductionMismatch(c, c.E(46)); }},
    {"158", [](const SeCheck& c) { return reductionMismatch(c, c.C(46)); }},
    {"159",
     [](const SeCheck& c) {
         // For the listed D07 values of the head, A09 may be 5. For 1, 2, 3, 6 or a value outside
         // 0 to 11 it may not.
         switch (c.summary().headD07) {
             case 0:
             case 4:
             case 5:
             case 7:
             case 8:
             case 9:
             case 10:
             case 11:
                 return false;
             default:
                 return c.A(9) == 5;
         }
     }},
    {"160", [](const SeCheck& c) { return overCapWithoutItem48(c, kSlotB, c.caps().iryo); }},
    {"161", [](const SeCheck& c) { return overCapWithoutItem48(c, kSlotE, c.caps().kouki); }},
    {"162", [](const SeCheck& c) { return overCapWithoutItem48(c, kSlotC, c.caps().kaigo); }},
    {"163", [](const SeCheck& c) { return item48WithItem49OverCap(c, kSlotB, c.caps().iryo); }},
    {"164", [](const SeCheck& c) { return item48WithItem49OverCap(c, kSlotE, c.caps().kouki); }},
    {"165", [](const SeCheck& c) { return item48WithItem49OverCap(c, kSlotC, c.caps().kaigo); }},
    {"166",
     [](const SeCheck& c) {
         const bool headInsured = c.summary().headD02 == 4;
         // Wrong in both directions: A06 of 1 without such a head, and such a head without A06 of
         // 1.
         return (c.A(6) == 1) != headInsured;
     }},
    {"167", [](const SeCheck& c) { return c.summary().d02Count[1] > 0 && c.B(24) != 0; }},
    {"168", [](const SeCheck& c) { return c.summary().d02Count[1] > 0 && c.E(24) != 0; }},
    {"169", [](const SeCheck& c) { return c.summary().middleAge1 > 0 && c.C(24) != 0; }},
    {"170",
     [](const SeCheck& c) {
         const int n = c.summary().d02Count[1];
         // Checks both directions, unlike 171 and 172, which accept an amount without matching
         // persons.
         return (n > 0 && c.B(5) < 1) || (c.B(5) > 0 && n == 0);
     }},
    {"171", [](const SeCheck& c) { return c.summary().d02Count[1] > 0 && c.E(5) < 1; }},
    {"172", [](const SeCheck& c) { return c.summary().middleAge1 > 0 && c.C(5) < 1; }},
    {"173",
     [](const SeCheck& c) {
         const PersonSummary& s = c.summary();
         // Persons with D02 of 2 or 3 belong to row 2, so the item tested is 5 + 20 = 25.
         return (s.d02Count[2] > 0 || s.d02Count[3] > 0) && c.B(25) < 1;
     }},
    {"174",
     [](const SeCheck& c) {
         const PersonSummary& s = c.summary();
         return (s.d02Count[2] > 0 || s.d02Count[3] > 0) && c.E(25) < 1;
     }},
    {"175", [](const SeCheck& c) { return c.summary().middleAge2 > 0 && c.C(25) < 1; }},
    {"176",
     [](const SeCheck& c) {
         // The constant is 64-bit, so the sum cannot overflow 32 bits. Three counted persons raise
         // the limit by 1050000.
         return c.A(8) == 2 &&
                incomeOver(c, c.caps().kiso + kPerPersonTwoTenths * householdSize(c));
     }},
    {"177",
     [](const SeCheck& c) {
         // Counts the listed persons and, unlike 176, ignores A17 and A06.
         return 3 <= c.A(8) && c.A(8) <= 5 &&
                incomeOver(c, c.caps().kiso + kPerPersonFiveTenths * (c.items().personCount() - 1));
     }},
    {"178",
     [](const SeCheck& c) { return 6 <= c.A(8) && c.A(8) <= 9 && incomeOver(c, c.caps().kiso); }},
    {"179",
     [](const SeCheck& c) {
         const PersonSummary& s = c.summary();
         // Compares the amounts per person of rows 1 and 2 by cross-multiplying, which needs no
         // division by a count that may be 0. Two persons with 20000 and one with 10000 agree: 1 *
         // 20000 = 2 * 10000.
         return (s.d02Count[2] + s.d02Count[3]) * c.B(3) != s.d02Count[1] * c.B(23);
     }},
    {"180",
     [](const SeCheck& c) {
         const PersonSummary& s = c.summary();
         // Item 41 may be at most half of the D16 total. A zero total gives nothing to compare
         // with. Heads with D02 of 4 are left to rule 181.
         return c.B(41) != 0 && s.headD02 != 4 && s.d16Total != 0 && c.B(41) > 0.5 * s.d16Total;
     }},
    {"181",
     [](const SeCheck& c) {
         const PersonSummary& s = c.summary();
         // The head's own D16 is taken out first: a total of 300000 with 100000 for the head
         // leaves 200000, so item 41 may reach 100000.
         const double others = s.d16Total - s.headD16;
         return c.B(41) != 0 && s.headD02 == 4 && others != 0 && c.B(41) > 0.5 * others;
     }},
    {"182",
     [](const SeCheck& c) { return c.B(24) == 0 && c.B(4) > 0 && c.summary().d02Count[1] == 0; }},
    {"183",
     [](const SeCheck& c) { return c.E(24) == 0 && c.E(4) > 0 && c.summary().d02Count[1] == 0; }},
    {"184",
     [](const SeCheck& c) { return c.C(24) == 0 && c.C(4) > 0 && c.summary().middleAge1 == 0; }},
    {"185", [](const SeCheck& c) { return c.textA(6)[0] == '1' && c.items().personCount() < 2; }},
    {"186", [](const SeCheck& c) { return pairMismatch(c.B(2), c.B(10)); }},
    {"187", [](const SeCheck& c) { return pairMismatch(c.B(22), c.B(30)); }},
    {"188", [](const SeCheck& c) { return pairMismatch(c.B(42), c.B(50)); }},
};

}  // namespace

int runCrossRules(SeCheck& c) { return c.runRules(kCrossRules); }

}  // namespace se
