// Combo cells of the entry grids: a column of input cells (or the selected
// blocks) made combo cells with a list of code names, and the remaining
// settings of those cells, with an entry for stored values outside the
// list.
#pragma once

#include <cstdint>
#include <string>

namespace grid {
class GridControl;
}

namespace ostrand::ui {

// Makes the selected blocks of the grid, or without a selection the column
// `col` from `row` to the last row, combo cells (not editable, list as wide
// as its widest entry) listing the entries of the table (CodeLists.h); an
// empty first entry unless `noBlank`. The selection is dropped afterwards.
// The insurer table serves no combo cells: false, the grid untouched.
bool tz_SetSsObject(const std::string& tableName, const std::string& codeKind,
                    const std::string& code, int32_t nameForm, grid::GridControl& grid, int32_t col,
                    int32_t row, bool noBlank, std::string& failed, int32_t& rtn);

// The remaining settings of the combo cells of the selected blocks, or
// without a selection of the block tz_SetSsObject last set on this grid:
// list width and search by typing; vertical alignment bottom (flag on) or
// centre; and with `addEntry` one more entry, "99(範囲外)", "0(範囲外)" or
// "9(範囲外)" by the two flags.
void tz_SetSsComboCell(grid::GridControl& grid, int16_t comboWidth, int16_t autoSearch,
                       bool addEntry, bool flag99, bool vAlignBottom, bool flag0);

}  // namespace ostrand::ui
