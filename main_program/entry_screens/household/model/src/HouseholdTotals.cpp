/*
 * Fills the derived cells of the household grids: the totals of the premium grids, each person's
 * deduction and tax base, and the total row of the person grid. Amounts are read from the cells'
 * texts, added up with overflow checks and written back as shown text, so the grids are the only
 * state the functions share. recalculateTotals handles the premium grids and then the persons'
 * deductions. GetGoukei and ChkGoukeiLen work on the texts they find, so they belong after the
 * cells they read have been brought up to date.
 */
#include "ostrand/HouseholdTotals.h"

#include <algorithm>

#include "entry/AmountText.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::household {

namespace {

using entry::cellAmount;
using entry::plainAmountText;
using entry::shownAmount;

// Amounts are whole numbers of 1/10000 yen: a deduction of 430000 yen is 4300000000 units.
constexpr int64_t kScale = 10000;

// A checked sum of the cells that hold numbers.
struct Sum {
    int64_t units = 0;
    bool any = false;
    bool overflow = false;

    // An empty optional leaves the sum as it was, while a zero still sets `any`, so blank cells
    // and zeros stay apart. Once `overflow` is set `units` holds a wrapped value, and callers must
    // test the flag before they use it.
    void add(std::optional<int64_t> amount) {
        if (!amount) return;
        any = true;
        if (!overflow && __builtin_add_overflow(units, *amount, &units)) overflow = true;
    }
    // Longer than `width` characters, or out of range.
    bool tooLong(std::size_t width) const {
        return overflow || plainAmountText(units).size() > width;
    }
};

Sum sumOf(const entry::GridTexts& grids, int grid, int column, int firstRow, int lastRow) {
    Sum s;
    for (int row = firstRow; row <= lastRow; ++row)
        s.add(cellAmount(grids.text(grid, column, row)));
    return s;
}

Sum rowSum(const entry::GridTexts& grids, int grid, int row, int firstColumn, int lastColumn) {
    Sum s;
    for (int column = firstColumn; column <= lastColumn; ++column)
        s.add(cellAmount(grids.text(grid, column, row)));
    return s;
}

// Empty when nothing was summed, "0" for zero or a total too long for its
// field, else the shown amount.
std::string boundedTotal(const Sum& s, std::size_t width) {
    if (!s.any) return {};
    if (s.tooLong(width) || s.units == 0) return "0";
    return shownAmount(s.units);
}

// The position must have a cell in the map, because findCell's result is used without a null test.
std::size_t fieldWidth(int grid, int column, int row) {
    return static_cast<std::size_t>(findCell(grid, column, row)->width());
}

constexpr int kPremiumGrids[] = {kPremiumGridB, kPremiumGridE, kPremiumGridC};
constexpr int kPremiumSumColumn = 5;
constexpr int kPremiumTotalRow = 3;
constexpr std::size_t kTaxBaseWidth = rec::household::kD16.width;

}  // namespace

BasicDeduction basicDeduction(std::string_view configured) {
    const std::string_view value = blankTrimmed(configured);
    const bool whole =
        !value.empty() && value.size() <= 6 &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // At most six digits pass, so std::stoll cannot throw and the later scaling stays small:
    // 999999 yen is 9999990000 units. Anything else gives a deduction of 0 and a finding that
    // carries the setting untrimmed.
    if (!whole)
        return {0, entry::Finding{"B0010", sjis(u8"基礎控除額の取得"), "VAL_KISO_KOUJYO",
                                  std::string(configured), std::nullopt}};
    return {std::stoll(std::string(value)), std::nullopt};
}

void recalculateTotals(entry::GridTexts& grids, int64_t deductionYen) {
    // Row totals come first because the column pass also covers column 5 and adds the row totals
    // just written there.
    for (const int grid : kPremiumGrids) {
        for (int row = 1; row < kPremiumTotalRow; ++row) {
            const Sum s = rowSum(grids, grid, row, 1, 4);
            grids.setText(grid, kPremiumSumColumn, row,
                          boundedTotal(s, fieldWidth(grid, kPremiumSumColumn, row)));
        }
        for (int column = 1; column <= kGridShapes[grid].columns; ++column) {
            const Sum s = sumOf(grids, grid, column, 1, kPremiumTotalRow - 1);
            grids.setText(grid, column, kPremiumTotalRow,
                          boundedTotal(s, fieldWidth(grid, column, kPremiumTotalRow)));
        }
    }
    GetKisoKazei(grids, deductionYen);
}

void GetKisoKazei(entry::GridTexts& grids, int64_t deductionYen) {
    for (int row = 1; row < kPersonTotalRow; ++row) {
        const Sum s = rowSum(grids, kPersonGrid, row, kFirstAmountColumn, kFirstAmountColumn + 2);
        // Without a positive income sum both cells are emptied. The sign is looked at only when
        // nothing overflowed, since a wrapped sum may come out negative.
        if (!s.any || (!s.overflow && s.units <= 0)) {
            grids.setText(kPersonGrid, kDeductionColumn, row, {});
            grids.setText(kPersonGrid, kTaxBaseColumn, row, {});
            continue;
        }
        const int64_t deduction = deductionYen * kScale;
        grids.setText(kPersonGrid, kDeductionColumn, row, shownAmount(deduction));
        // Subtracting through add keeps the overflow flag of the income sum. With a deduction of
        // 430000 yen, 1000000 yen leaves 570000, and 400000 yen gives "0" instead of a negative
        // base.
        Sum t = s;
        t.add(-deduction);
        if (!t.overflow && t.units <= 0)
            grids.setText(kPersonGrid, kTaxBaseColumn, row, "0");
        else if (!t.tooLong(kTaxBaseWidth))
            grids.setText(kPersonGrid, kTaxBaseColumn, row, shownAmount(t.units));
        else
            grids.setText(kPersonGrid, kTaxBaseColumn, row, {});
    }
}

void GetGoukei(entry::GridTexts& grids) {
    for (int column = kFirstAmountColumn; column <= kGridShapes[kPersonGrid].columns; ++column) {
        const Sum s = sumOf(grids, kPersonGrid, column, 1, kPersonTotalRow - 1);
        std::string total;
        // Unlike boundedTotal, this leaves the cell empty for a sum of zero and applies no field
        // width; only an overflow shows "0".
        if (s.overflow)
            total = "0";
        else if (s.units != 0)
            total = shownAmount(s.units);
        grids.setText(kPersonGrid, column, kPersonTotalRow, total);
    }
}

void ChkGoukeiLen(entry::GridTexts& grids) {
    // Blank cells stay blank. A zero with blanks around it is rewritten as a plain "0", and so is
    // a text whose tz_SetZero form is longer than the field.
    auto guard = [&](int grid, int column, int row, std::size_t width) {
        const std::string text = trimBlanks(grids.text(grid, column, row));
        if (text.empty()) return;
        if (text == "0" || tz_SetZero(text, 0).size() > width)
            grids.setText(grid, column, row, "0");
    };
    for (const int grid : kPremiumGrids)
        for (int column = 1; column <= kGridShapes[grid].columns; ++column)
            guard(grid, column, kPremiumTotalRow, fieldWidth(grid, column, kPremiumTotalRow));
    for (int row = 1; row < kPersonTotalRow; ++row)
        guard(kPersonGrid, kTaxBaseColumn, row, kTaxBaseWidth);
}

}  // namespace ostrand::household
