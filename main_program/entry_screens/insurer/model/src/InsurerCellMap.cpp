#include "ostrand/InsurerCellMap.h"

namespace ostrand::insurer {
namespace {

namespace ins = rec::insurer;

// Grid, column and row of each item in record order: H01-H03 in grid 0,
// then K01-K20, I01-I16, T01-T14 and T16 down the columns of grid 1, and
// H04-H07 across grid 2.
constexpr std::array<InsurerCell, ins::kItems.size()> makeCells() {
    std::array<InsurerCell, ins::kItems.size()> cells{};
    std::size_t i = 0;
    const auto add = [&](int grid, int column, int row, CellRule rule) {
        cells[i] = InsurerCell{ins::kItems[i], grid, column, row, rule};
        ++i;
    };
    add(kKeyGrid, 1, 1, CellRule::Code);
    add(kKeyGrid, 2, 1, CellRule::Code);
    add(kKeyGrid, 3, 1, CellRule::Category);
    for (int row = 1; row <= 20; ++row) add(kCountGrid, 1, row, CellRule::Count);
    for (int row = 1; row <= 16; ++row) add(kCountGrid, 2, row, CellRule::Count);
    for (int row = 1; row <= 14; ++row) add(kCountGrid, 3, row, CellRule::Count);
    add(kCountGrid, 3, kTotalRow, CellRule::Count);
    for (int column = 1; column <= 4; ++column) add(kIncomeGrid, column, 1, CellRule::Count);
    return cells;
}

constexpr auto kCells = makeCells();
static_assert(kCells[53].item.name() == "T16" && kCells[53].row == kTotalRow);
static_assert(kCells[57].item.name() == "H07" && kCells[57].column == 4);

}  // namespace

std::span<const InsurerCell> insurerCells() { return kCells; }

const InsurerCell* findCell(int grid, int column, int row) {
    for (const InsurerCell& cell : kCells)
        if (cell.grid == grid && cell.column == column && cell.row == row) return &cell;
    return nullptr;
}

}  // namespace ostrand::insurer
