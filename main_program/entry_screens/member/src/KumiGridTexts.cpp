/*
 * Writes the model's display to the six grids cell by cell, setting combo cells by item index and
 * the others by text converted from code page 932.
 */
#include "KumiGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::member {

void showCells(const KumiGrids& grids, const member::MemberDisplay& shown) {
    for (const member::ShownCell& c : shown.cells) {
        grid::GridControl& g = *grids[static_cast<std::size_t>(c.cell->grid)];
        if (c.cell->isCombo())
            g.setComboIndex(c.cell->column, c.cell->row, c.item);
        else
            g.setText(c.cell->column, c.cell->row, ui::fromCp932(c.text));
    }
}

}  // namespace ostrand::member
