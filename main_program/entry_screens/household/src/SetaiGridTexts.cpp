#include "SetaiGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::household {

std::string ScreenGridTexts::text(int grid, int column, int row) const {
    // Typed cells take ASCII digits only and lists hold code page 932
    // texts, so every cell text has its code page 932 form.
    return ui::toCp932(grids_[static_cast<std::size_t>(grid)]->text(column, row))
        .value_or(std::string());
}

void ScreenGridTexts::setText(int grid, int column, int row, const std::string& text) {
    grids_[static_cast<std::size_t>(grid)]->setText(column, row, ui::fromCp932(text));
}

const std::vector<std::string>& ScreenComboItems::operator()(const setai::HouseholdCell& cell) {
    auto [it, made] = items_.try_emplace(&cell);
    if (made) {
        const grid::GridControl& g = *grids_[static_cast<std::size_t>(cell.grid)];
        const int count = g.comboCount(cell.column, cell.row);
        for (int i = 0; i < count; ++i)
            it->second.push_back(
                ui::toCp932(g.comboItem(cell.column, cell.row, i)).value_or(std::string()));
    }
    return it->second;
}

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
