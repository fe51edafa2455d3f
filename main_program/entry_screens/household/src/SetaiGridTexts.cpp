/*
 * Copies the model's texts onto the grids in two passes, first by the cell map's entries and then
 * by column number along the person grid's total row.
 */
#include "SetaiGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::household {

void showGrids(const SetaiGrids& grids, const household::HouseholdGrids& texts) {
    for (const household::HouseholdCell& cell : household::kHouseholdCells) {
        if (cell.rule == household::CellRule::PersonNumber) continue;
        grid::GridControl& g = *grids[static_cast<std::size_t>(cell.grid)];
        const household::GridCell& shown = texts.cell(cell);
        // A combo cell takes an item index, not a text, and the index counts within the list the
        // cell holds now, so the lists must be filled and shortened before.
        if (cell.isCombo())
            g.setComboIndex(cell.column, cell.row, shown.item);
        else
            g.setText(cell.column, cell.row, ui::fromCp932(shown.text));
    }
    grid::GridControl& persons = *grids[household::kPersonGrid];
    for (int col = household::kFirstAmountColumn;
         col <= household::kGridShapes[household::kPersonGrid].columns; ++col)
        persons.setText(
            col, household::kPersonTotalRow,
            ui::fromCp932(texts.text(household::kPersonGrid, col, household::kPersonTotalRow)));
}

}  // namespace ostrand::household
