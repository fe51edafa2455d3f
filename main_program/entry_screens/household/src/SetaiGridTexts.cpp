#include "SetaiGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::household {

void showGrids(const SetaiGrids& grids, const setai::HouseholdGrids& texts) {
    for (const setai::HouseholdCell& cell : setai::kHouseholdCells) {
        if (cell.rule == setai::CellRule::PersonNumber) continue;
        grid::GridControl& g = *grids[static_cast<std::size_t>(cell.grid)];
        const setai::GridCell& shown = texts.cell(cell);
        if (cell.isCombo())
            g.setComboIndex(cell.column, cell.row, shown.item);
        else
            g.setText(cell.column, cell.row, ui::fromCp932(shown.text));
    }
    grid::GridControl& persons = *grids[setai::kPersonGrid];
    for (int col = setai::kFirstAmountColumn; col <= setai::kGridShapes[setai::kPersonGrid].columns;
         ++col)
        persons.setText(col, setai::kPersonTotalRow,
                        ui::fromCp932(texts.text(setai::kPersonGrid, col, setai::kPersonTotalRow)));
}

}  // namespace ostrand::household
