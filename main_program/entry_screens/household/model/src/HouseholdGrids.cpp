/*
 * Keeps the cells of each grid in one flat vector, sized once in the constructor from kGridShapes.
 * Reading and writing texts both go through cell, which turns a position into an index with
 * indexOf; setText leaves the item index as it was.
 */
#include "ostrand/HouseholdGrids.h"

#include <cassert>

namespace ostrand::household {

namespace {
std::size_t indexOf(int grid, int column, int row) {
    const GridShape& shape = kGridShapes.at(static_cast<std::size_t>(grid));
    assert(column >= 1 && column <= shape.columns && row >= 1 && row <= shape.rows);
    // Positions count from 1 and rows lie one after another: with 5 columns, column 2 of row 3 is
    // index 11.
    return static_cast<std::size_t>((row - 1) * shape.columns + (column - 1));
}
}  // namespace

HouseholdGrids::HouseholdGrids() {
    for (int g = 0; g < kGridCount; ++g)
        cells_[g].resize(static_cast<std::size_t>(kGridShapes[g].columns * kGridShapes[g].rows));
}

GridCell& HouseholdGrids::cell(int grid, int column, int row) {
    return cells_.at(static_cast<std::size_t>(grid)).at(indexOf(grid, column, row));
}

const GridCell& HouseholdGrids::cell(int grid, int column, int row) const {
    return cells_.at(static_cast<std::size_t>(grid)).at(indexOf(grid, column, row));
}

std::string HouseholdGrids::text(int grid, int column, int row) const {
    return cell(grid, column, row).text;
}

void HouseholdGrids::setText(int grid, int column, int row, const std::string& text) {
    cell(grid, column, row).text = text;
}

}  // namespace ostrand::household
