// The designed layout of the member screen's grids: the six input grids
// ssKumi(0)..ssKumi(5) with their headings, widths and cell forms, their
// hidden twins, the four block titles, and the cell settings each work
// mode gives them.
#pragma once

#include <QString>
#include <cstdint>

#include "ostrand/MemberCells.h"
#include "ostrand/WorkMode.h"

namespace grid {
class GridControl;
}

namespace ostrand::member {

// Gives input grid `index` its designed shape, headings and cell forms.
void designGrid(int index, grid::GridControl& grid);
// A twin of input grid `index`: the same shape, each cell holding the item
// code of the input cell at its place (`withCodes`) or nothing (counts).
void designTwin(int index, grid::GridControl& twin, bool withCodes);
// A title bar over premium block `block` (1 to 4); its dated title comes
// from setBlockTitle.
void designTitle(grid::GridControl& title);
// The dated title of a block: the era name, the survey year as a whole
// number and the block's caption.
void setBlockTitle(grid::GridControl& title, int block, const QString& eraName, int year);
// The cell forms of a work mode: number cells in new mode, locked number
// cells in the read-only modes, the designed text cells in modify mode.
// Amounts never take more digits than their field holds.
void applyModeCells(int index, grid::GridControl& grid, WorkMode mode);

}  // namespace ostrand::member
