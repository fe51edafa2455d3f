// The designed layout of the household screen's six input grids
// (ssSetai0 to ssSetai5) and of their hidden twins: sizes, headings,
// column widths, the form of every input cell, designed locks and colours,
// the item code of every cell, and the number cells, sums and locks of a
// new form.
#pragma once

#include <QString>

#include "ostrand/HouseholdCellMap.h"

namespace grid {
class GridControl;
}

namespace ostrand::household {

// Grid 5: person rows 1 to 13 (person number = row - 1) and the total row.
inline constexpr int kTotalRow = household::kPersonTotalRow;
inline constexpr int kPersonRows = kTotalRow - 1;

// Gives grid `index` its designed shape, headings, cell forms, locks and
// colours.
void designGrid(int index, grid::GridControl& grid);

// The item code of an input cell ("A05", "B21", "D02-0"); empty for a cell
// that holds no item.
QString itemCodeAt(int index, int col, int row);

// A twin of grid `index`: the same numbers of columns and rows, each cell
// holding the item code of the input cell at its place (`withCodes`) or
// nothing (the error counts).
void designTwin(int index, grid::GridControl& twin, bool withCodes);

// The number cells with their ranges, the sums and the locks of a new form
// (made once, on a screen's first display in new mode).
void makeNewModeCells(int index, grid::GridControl& grid);

// Fixed size of a grid that shows all its rows and columns.
void fitToCells(grid::GridControl& grid);

}  // namespace ostrand::household
