// The designed layout of the insurer screen's three input grids
// (ssHokensha0 to ssHokensha2), of their one-cell title grids and of their
// hidden twins, and the number cells, sums and locks of a new form.
#pragma once

#include <QString>

#include "ostrand/InsurerCellMap.h"

namespace grid {
class GridControl;
}

namespace ostrand::insurer {

// Gives grid `index` its designed shape, headings, cell forms and colours.
void designGrid(int index, grid::GridControl& grid);

// A one-cell title grid over an input grid, as wide as `under`.
void designTitleGrid(grid::GridControl& title, const QString& text, const grid::GridControl& under);

// A twin of grid `index`: the same shape, each cell holding the item code
// of the input cell at its place (`withCodes`) or the count 0.
void designTwin(int index, grid::GridControl& twin, bool withCodes);

// The count grid's not-applicable cell and block: button face, a number
// cell with separators, locked.
void lockNotApplicable(grid::GridControl& countGrid);

// The number cells with their ranges, the sums with their width limit and
// the locks of a new form on grid 1 or 2 (nothing for grid 0).
void SetGoukeiCell(int index, grid::GridControl& grid);

}  // namespace ostrand::insurer
