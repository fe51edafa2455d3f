// The premium blocks B (medical), E (later-elderly support) and C (care):
// item rules, the total line, the calculated and levied premiums within
// their tolerance, the levy limit and its warning; each block in its own
// rows, blocks B and E in stage 1, block C in stage 2.
#include <string>
#include <utility>
#include <vector>

#include "HouseholdFixture.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;

struct Block {
    char letter;
    int columns;
    int itemBase, totalBase, sumBase, limitRow;
    const char* limitSetting;
    int limit;
    bool lenient;  // a difference equal to the tolerance passes
};

constexpr Block kBlocks[] = {
    {'B', 10, 20, 38, 48, 54, "VAL_IRYO_FUKA", 660000, true},
    {'E', 9, 56, 72, 81, 87, "VAL_KOUKI_FUKA", 260000, false},
    {'C', 9, 89, 105, 114, 120, "VAL_KAIGO_FUKA", 170000, false},
};

std::string code(const Block& b, int number) {
    return std::string(1, b.letter) + (number < 10 ? "0" : "") + std::to_string(number);
}
std::string named(const Block& b, std::initializer_list<int> numbers) {
    std::string out;
    for (int n : numbers) out += " " + code(b, n);
    return out;
}

using Amounts = std::vector<std::pair<int, std::string>>;

Findings operator+(Findings a, const Findings& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class HouseholdPremiumBlocks : public HouseholdFixture {
  protected:
    // The block's stage after the amounts are set on the clean household.
    Findings check(const Block& b, const Amounts& amounts) {
        state().CurSetai = clean_;
        for (const auto& [number, text] : amounts) setPremium(b.letter, number, text);
        const bool first = tz_DataChk_SE1();
        const bool passed = b.letter == 'C' ? tz_DataChk_SE2() : first;
        const Findings found = findings();
        EXPECT_EQ(passed, found.empty()) << b.letter;
        return found;
    }
    void SetUp() override {
        HouseholdFixture::SetUp();
        clearPremiumBlocks();
        clean_ = state().CurSetai;
    }
    std::string clean_;
};

// Every amount of lines 1 and 2 but the calculated premium; its total set
// alike keeps the total line right, so only the item rule (and, for the
// levied premium, the levy limit) reports.
TEST_F(HouseholdPremiumBlocks, ItemRulesOfLinesOneAndTwo) {
    for (const Block& b : kBlocks) {
        int row = b.itemBase;
        for (int column = 1; column <= b.columns; ++column) {
            if (column == 5) continue;
            for (int number : {column, column + 20}) {
                Findings expected{{row, "1" + named(b, {number})}};
                if (column == 9) expected[b.limitRow] = "1" + named(b, {49});
                EXPECT_EQ(check(b, {{number, "-1"}, {column + 40, "-1"}}), expected)
                    << code(b, number);
                EXPECT_EQ(check(b, {{number, "0"}, {column + 40, "0"}}), Findings{});
                ++row;
            }
        }
        EXPECT_EQ(row, b.totalBase);
        // The calculated premiums have no item rule; letters there count as
        // not entered.
        EXPECT_EQ(check(b, {{5, "-1"}, {45, "-1"}}), Findings{});
        EXPECT_EQ(check(b, {{25, "abc"}}), Findings{});
    }
}

TEST_F(HouseholdPremiumBlocks, TotalLineIsTheSumOfTheTwoLines) {
    for (const Block& b : kBlocks) {
        for (int n = 1; n <= b.columns; ++n) {
            const int row = b.totalBase + n - 1;
            const std::string fired = "1" + named(b, {n + 40, n, n + 20});
            EXPECT_EQ(check(b, {{n, "1"}}), (Findings{{row, fired}})) << n;
            EXPECT_EQ(check(b, {{n + 20, "1"}, {n + 40, "abc"}}), (Findings{{row, fired}}));
            EXPECT_EQ(check(b, {{n + 40, "5"}}), (Findings{{row, fired}}));
            EXPECT_EQ(check(b, {{n, "0.5"}, {n + 20, "0.25"}, {n + 40, "0.75"}}), Findings{});
            EXPECT_EQ(check(b, {{n, "0.5"}, {n + 20, "0.25"}, {n + 40, "0.7501"}}),
                      (Findings{{row, fired}}));
            EXPECT_EQ(check(b, {{n + 40, "0"}}), Findings{});
            EXPECT_EQ(check(b, {{n + 40, "abc"}}), Findings{});
        }
    }
}

// A difference of exactly the tolerance passes in block B and reports in
// blocks E and C; one yen more reports everywhere.
TEST_F(HouseholdPremiumBlocks, SumsWithinTheirTolerance) {
    for (const Block& b : kBlocks) {
        const int calc1 = b.sumBase, calc2 = b.sumBase + 1, calcT = b.sumBase + 2;
        const int levy1 = b.sumBase + 3, levy2 = b.sumBase + 4, levyT = b.sumBase + 5;
        const std::string calc1Codes = "1" + named(b, {1, 2, 3, 4, 5});
        const std::string calc2Codes = "1" + named(b, {21, 22, 23, 24, 25});
        const std::string calcTCodes = "1" + named(b, {41, 42, 43, 44, 45});
        const std::string levy1Codes = "1" + named(b, {5, 6, 7, 8, 9});
        const std::string levy2Codes = "1" + named(b, {25, 26, 27, 28, 29});
        const std::string levyTCodes = "1" + (b.letter == 'C' ? named(b, {46, 47, 48, 49, 45})
                                                              : named(b, {45, 46, 47, 48, 49}));
        const std::string total1 = "1" + named(b, {41, 1, 21});
        const std::string total6 = "1" + named(b, {46, 6, 26});
        const auto at = [&](Findings strict) { return b.lenient ? Findings{} : strict; };
        const struct {
            Amounts amounts;
            Findings atTolerance, beyond;
        } cases[] = {
            // Calculated premiums above their levies (difference -t).
            {{{1, "100"}, {41, "100"}}, at({{calc1, calc1Codes}}), {{calc1, calc1Codes}}},
            {{{21, "100"}, {41, "100"}}, at({{calc2, calc2Codes}}), {{calc2, calc2Codes}}},
            {{{41, "200"}},
             Findings{{b.totalBase, total1}} + at({{calcT, calcTCodes}}),
             {{b.totalBase, total1}, {calcT, calcTCodes}}},
            // Levied premiums below the calculated one less its parts (+t).
            {{{6, "100"}, {46, "100"}}, at({{levy1, levy1Codes}}), {{levy1, levy1Codes}}},
            {{{26, "100"}, {46, "100"}}, at({{levy2, levy2Codes}}), {{levy2, levy2Codes}}},
            {{{46, "200"}},
             Findings{{b.totalBase + 5, total6}} + at({{levyT, levyTCodes}}),
             {{b.totalBase + 5, total6}, {levyT, levyTCodes}}},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(check(b, c.amounts), c.atTolerance) << b.letter << c.amounts[0].first;
            Amounts beyond = c.amounts;
            for (auto& [number, text] : beyond) text = std::to_string(std::stoi(text) + 1);
            EXPECT_EQ(check(b, beyond), c.beyond) << b.letter << c.amounts[0].first;
        }
        EXPECT_EQ(check(b, {{1, "99"}, {41, "99"}}), Findings{});
        EXPECT_EQ(check(b, {{1, "100.5"}, {41, "100.5"}}), (Findings{{calc1, calc1Codes}}));
    }
}

TEST_F(HouseholdPremiumBlocks, LevyLimitAndWarning) {
    for (const Block& b : kBlocks) {
        const auto line = [](int amount) {
            Amounts a;
            for (int number : {1, 5, 9, 41, 45, 49}) a.push_back({number, std::to_string(amount)});
            return a;
        };
        const std::string limit = "1" + named(b, {49});
        EXPECT_EQ(check(b, line(b.limit)), Findings{});
        EXPECT_EQ(check(b, line(b.limit + 1)), (Findings{{b.limitRow, limit}}));
        // A negative total levied premium cannot keep its total line right.
        const std::pair<int, std::string> total9{b.totalBase + 8, "1" + named(b, {49, 9, 29})};
        const std::pair<int, std::string> total5{b.totalBase + 4, "1" + named(b, {45, 5, 25})};
        EXPECT_EQ(check(b, {{49, "-1"}}), (Findings{total9, {b.limitRow, limit}}));
        EXPECT_EQ(
            check(b, {{45, "5"}, {49, "-1"}}),
            (Findings{
                total5, total9, {b.limitRow, limit}, {b.limitRow + 1, "2" + named(b, {49, 45})}}));
        EXPECT_EQ(check(b, {{45, "0"}, {49, "-1"}}), (Findings{total9, {b.limitRow, limit}}));
        // Letters in the total levied premium keep both rules from looking.
        EXPECT_EQ(check(b, {{49, "abc"}}), Findings{});
        // The limit is read only beside a numeric total.
        state().Settings.set(b.limitSetting, "abc");
        EXPECT_EQ(check(b, {}), Findings{});
        EXPECT_EQ(check(b, line(1)), (Findings{{0, "1"}}));
        state().Settings.set(b.limitSetting, std::to_string(b.limit));
    }
}

// A failing premium rule ends its stage: in stage 1 block E is left
// unevaluated, and stage 2 still checks block C.
TEST_F(HouseholdPremiumBlocks, FailureEndsTheBlocksOfItsStage) {
    const auto run = [&](const Amounts& b, const Amounts& e, const Amounts& c) {
        state().CurSetai = clean_;
        for (const auto& [n, t] : b) setPremium('B', n, t);
        for (const auto& [n, t] : e) setPremium('E', n, t);
        for (const auto& [n, t] : c) setPremium('C', n, t);
        tz_DataChk_SE1();
        tz_DataChk_SE2();
        return findings();
    };
    const Amounts eFinding{{1, "-1"}, {41, "-1"}};
    const Amounts cFinding{{1, "-1"}, {41, "-1"}};
    EXPECT_EQ(run({{21, "-1"}, {41, "-1"}}, eFinding, cFinding),
              (Findings{{21, "1 B21"}, {56, "1 E01"}, {89, "1 C01"}}));
    EXPECT_EQ(run({{21, "-1"}, {41, "-1"}, {2, "abc"}}, eFinding, cFinding),
              (Findings{{0, "1"}, {21, "1 B21"}, {89, "1 C01"}}));
    state().Settings.set("VAL_IRYO_FUKA", "x");
    EXPECT_EQ(run({{9, "1"}, {49, "1"}, {21, "-1"}, {41, "-1"}}, eFinding, cFinding),
              (Findings{{0, "1"}, {21, "1 B21"}, {89, "1 C01"}}));
    EXPECT_EQ(run({}, {}, {{41, "5"}, {29, "abc"}, {28, "-1"}, {48, "-1"}}),
              (Findings{{0, "1"}, {102, "1 C28"}}));
}

}  // namespace
}  // namespace checkstest
