/*
 * Recomputes the totals of the count and income grids from their cell texts and writes them back
 * as text. One pass over the age rows writes each row sum and feeds the three column totals, which
 * are written after the loop. A cell that yields no amount adds nothing.
 */
#include "ostrand/InsurerTotals.h"

#include "entry/AmountText.h"
#include "ostrand/Sjis.h"

namespace ostrand::insurer {
namespace {

constexpr int kCountWidth = 7;
constexpr int kIncomeWidth = 12;
constexpr int kLastAgeRow = 15;
constexpr int kLastRetiredRow = 14;

// A checked sum; an overflow counts as too long for any field.
struct Sum {
    int64_t units = 0;
    bool overflow = false;
    void add(int64_t amount) {
        // The builtin stores the wrapped value, so units means nothing once overflow is set, and
        // later amounts are skipped.
        if (!overflow && __builtin_add_overflow(units, amount, &units)) overflow = true;
    }
    void add(const Sum& other) {
        if (other.overflow) overflow = true;
        add(other.units);
    }
    std::string shown(int width) const {
        if (overflow || entry::plainAmountText(units).size() > static_cast<std::size_t>(width))
            return "0";
        return entry::shownAmount(units);
    }
};

Sum cellSum(const GridTexts& grids, int grid, int column, int row) {
    Sum s;
    if (const auto amount = entry::cellAmount(grids.text(grid, column, row))) s.add(*amount);
    return s;
}

}  // namespace

void recalculateTotals(GridTexts& grids) {
    Sum general, retired, grand;
    for (int row = 1; row <= kLastAgeRow; ++row) {
        Sum rowSum = cellSum(grids, kCountGrid, 2, row);
        general.add(rowSum);
        if (row <= kLastRetiredRow) {
            const Sum t = cellSum(grids, kCountGrid, 3, row);
            rowSum.add(t);
            retired.add(t);
        }
        // The sum itself is added, not its shown text: 9999999 + 1 shows "0" in its row but counts
        // here as 10000000.
        grand.add(rowSum);
        grids.setText(kCountGrid, 1, row, rowSum.shown(kCountWidth));
    }
    grids.setText(kCountGrid, 1, kTotalRow, grand.shown(kCountWidth));
    grids.setText(kCountGrid, 2, kTotalRow, general.shown(kCountWidth));
    grids.setText(kCountGrid, 3, kTotalRow, retired.shown(kCountWidth));

    Sum income = cellSum(grids, kIncomeGrid, 1, 1);
    income.add(cellSum(grids, kIncomeGrid, 2, 1));
    // Overflow is tested before the sign, because wrapped units could be negative and would leave
    // the cell empty instead of "0".
    grids.setText(kIncomeGrid, 3, 1,
                  income.overflow || income.units > 0 ? income.shown(kIncomeWidth) : "");
}

}  // namespace ostrand::insurer
