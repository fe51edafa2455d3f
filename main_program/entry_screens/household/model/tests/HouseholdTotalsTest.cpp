// Totals in exact fixed point: the premium sums and column totals, deduction
// and tax base, the person totals and the width guard, with the cells and
// sums beyond the range.
#include "ostrand/HouseholdTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrand::household {
namespace {

// One grid cell with its text, used both to fill the grids and to state the expected result.
struct Cell {
    int grid, column, row;
    std::string text;
};

HouseholdGrids gridsWith(const std::vector<Cell>& cells) {
    HouseholdGrids grids;
    for (const Cell& c : cells) grids.setText(c.grid, c.column, c.row, c.text);
    return grids;
}

// In the premium grids column 5 is the sum of columns 1 to 4 in its row, and row 3 is the sum of
// rows 1 and 2 in its column. Decimals are added before rounding: 12.5 and 0.75 give 13.25, shown
// as 13.
TEST(HouseholdTotals, PremiumRowSumsAndColumnTotals) {
    struct Case {
        std::vector<Cell> cells;
        Cell expected;
    };
    // An empty result and a 0 mean different things. With no number among the cells the sum stays
    // empty; zeros, or amounts that cancel out, give 0; and a sum too wide for its field also
    // becomes 0. That is how the last case shows that -10^14 was added: an ignored cell would have
    // left the total empty.
    const Case cases[] = {
        {{}, {2, 5, 1, ""}},  // nothing to sum
        {{{2, 1, 1, "0"}, {2, 2, 1, "0"}, {2, 3, 1, "0"}, {2, 4, 1, "0"}}, {2, 5, 1, "0"}},
        {{{3, 1, 2, "99,999,999,999"}, {3, 2, 2, "900,000,000,000"}}, {3, 5, 2, "999,999,999,999"}},
        {{{3, 1, 2, "99,999,999,999"}, {3, 2, 2, "900,000,000,001"}}, {3, 5, 2, "0"}},  // 13 digits
        {{{4, 1, 1, "-5"}}, {4, 5, 1, "-5"}},
        {{{2, 3, 1, "12.5"}, {2, 4, 1, "0.75"}}, {2, 5, 1, "13"}},
        {{{2, 6, 1, "99,999,999"}, {2, 6, 2, "1"}}, {2, 6, 3, "0"}},  // nine digits, width 8
        {{{2, 6, 1, "49,999,999"}, {2, 6, 2, "50,000,000"}}, {2, 6, 3, "99,999,999"}},
        {{{2, 10, 1, "5"}, {2, 10, 2, "-5"}}, {2, 10, 3, "0"}},
        {{{2, 10, 1, "abc"}}, {2, 10, 3, ""}},
        // A cell beyond 10^14 holds no number.
        {{{2, 1, 1, "200,000,000,000,000"}, {2, 2, 1, "7"}}, {2, 5, 1, "7"}},
        {{{2, 1, 1, "99999999999999999999999"}}, {2, 5, 1, ""}},
        {{{2, 1, 1, "-100000000000000"}}, {2, 1, 3, "0"}},  // 10^14 itself counts
    };
    for (const Case& c : cases) {
        HouseholdGrids grids = gridsWith(c.cells);
        recalculateTotals(grids, 430000);
        EXPECT_EQ(grids.text(c.expected.grid, c.expected.column, c.expected.row), c.expected.text)
            << c.expected.grid << "," << c.expected.column << "," << c.expected.row;
    }
}

// Columns 12 to 14 of a person are summed, and the deduction in column 15 is taken off to give the
// tax base in column 16. 1,000,000 + 200 - 200 leaves 570,000. A sum of zero or less empties both
// cells, and a text that is no number is passed over.
TEST(HouseholdTotals, DeductionAndTaxBaseOfEachPerson) {
    struct Case {
        std::vector<std::string> incomes;  // D08, D12, D13
        std::string deduction, taxBase;
    };
    const Case cases[] = {
        {{"", "", ""}, "", ""},
        {{"0", "", ""}, "", ""},
        {{"-500,000", "100", ""}, "", ""},
        {{"430,000", "", ""}, "430,000", "0"},
        {{"1,000,000", "200", "-200"}, "430,000", "570,000"},
        {{"9,999,999,999", "430,000", ""}, "430,000", "9,999,999,999"},
        {{"9,999,999,999", "430,001", ""}, "430,000", ""},  // eleven digits
        {{"x", "1,000,000", ""}, "430,000", "570,000"},
    };
    for (const Case& c : cases) {
        // The result cells start with an old text, so an expected empty string proves that they
        // were cleared and not merely left untouched.
        HouseholdGrids grids = gridsWith({{5, 12, 7, c.incomes[0]},
                                          {5, 13, 7, c.incomes[1]},
                                          {5, 14, 7, c.incomes[2]},
                                          {5, 15, 7, "stale"},
                                          {5, 16, 7, "stale"}});
        GetKisoKazei(grids, 430000);
        EXPECT_EQ(grids.text(5, 15, 7), c.deduction) << c.incomes[0];
        EXPECT_EQ(grids.text(5, 16, 7), c.taxBase) << c.incomes[0];
    }
}

// Here a total of zero is shown as an empty cell, whether it comes from a lone 0 or from 5 and -5;
// the premium totals show 0 instead.
TEST(HouseholdTotals, PersonTotalsHaveNoWidthButStayInRange) {
    HouseholdGrids grids = gridsWith({{5, 12, 1, "-5"},
                                      {5, 12, 2, "2"},
                                      {5, 13, 1, "0"},
                                      {5, 14, 1, "5"},
                                      {5, 14, 2, "-5"},
                                      {5, 15, 14, "old"}});
    for (int row = 1; row <= 13; ++row) grids.setText(5, 17, row, "100,000,000,000,000");
    GetGoukei(grids);
    EXPECT_EQ(grids.text(5, 12, 14), "-3");
    EXPECT_EQ(grids.text(5, 13, 14), "");
    EXPECT_EQ(grids.text(5, 14, 14), "");
    EXPECT_EQ(grids.text(5, 15, 14), "");
    // Thirteen times 10^14 lies beyond the fixed-point range: a total too
    // long, never a wrapped sum.
    EXPECT_EQ(grids.text(5, 17, 14), "0");
    // Nine rows of 10^14 remain, and 9 x 10^14 still fits the range. A second call on the same
    // grids must also replace the 0 left by the first.
    for (int row = 10; row <= 13; ++row) grids.setText(5, 17, row, "");
    GetGoukei(grids);
    EXPECT_EQ(grids.text(5, 17, 14), "900,000,000,000,000");
}

// Commas do not count but the sign does: -99,999,999,999 is exactly 12 characters and stays, one
// more digit makes it 13 and the cell becomes 0. Empty cells stay empty. A tax base of eleven
// digits becomes 0 here, whereas GetKisoKazei empties it.
TEST(HouseholdTotals, WidthGuardMeasuresThePlainDecimalText) {
    struct Case {
        Cell cell;
        std::string after;
    };
    const Case cases[] = {
        {{2, 6, 3, "12,345,678"}, "12,345,678"},  // eight digits in a field of eight
        {{2, 6, 3, "123,456,789"}, "0"},
        {{3, 5, 3, "-99,999,999,999"}, "-99,999,999,999"},
        {{3, 5, 3, "-999,999,999,999"}, "0"},  // the sign counts
        {{4, 9, 3, ""}, ""},
        {{5, 16, 4, "9,999,999,999"}, "9,999,999,999"},
        {{5, 16, 4, "10,000,000,000"}, "0"},
        {{5, 16, 4, ""}, ""},
    };
    for (const Case& c : cases) {
        HouseholdGrids grids = gridsWith({c.cell});
        ChkGoukeiLen(grids);
        EXPECT_EQ(grids.text(c.cell.grid, c.cell.column, c.cell.row), c.after) << c.cell.text;
    }
}

// Blanks around the number are accepted; a sign, a decimal point, a seventh digit or any other
// character is refused. The finding names the setting, so the user can tell which entry to
// correct.
TEST(HouseholdTotals, BasicDeductionIsAWholeNumberOfAtMostSixDigits) {
    const std::pair<std::string, std::optional<int64_t>> cases[] = {
        {"430000", 430000},   {" 330000 ", 330000},      {"0", 0},
        {"999999", 999999},   {"1000000", std::nullopt}, {"12.5", std::nullopt},
        {"-1", std::nullopt}, {"", std::nullopt},        {"43万", std::nullopt},
    };
    for (const auto& [configured, yen] : cases) {
        const BasicDeduction d = basicDeduction(configured);
        // This asks whether an amount is expected at all, not whether it is nonzero, so the case
        // "0" is checked as a valid deduction.
        if (yen) {
            EXPECT_FALSE(d.finding) << configured;
            EXPECT_EQ(d.yen, *yen);
        } else {
            ASSERT_TRUE(d.finding) << configured;
            EXPECT_EQ(d.finding->msgId, "B0010");
            EXPECT_EQ(d.finding->paramY, "VAL_KISO_KOUJYO");
        }
    }
}

}  // namespace
}  // namespace ostrand::household
