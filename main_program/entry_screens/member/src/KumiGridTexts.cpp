#include "KumiGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::member {

std::string ScreenGridTexts::text(int grid, int column, int row) const {
    // A text the code page cannot hold is taken as too wide for its field.
    const QString shown = grids_[static_cast<std::size_t>(grid)]->text(column, row);
    return ui::toCp932(shown).value_or(std::string(shown.size() * 2 + 16, '?'));
}

void ScreenGridTexts::setText(int grid, int column, int row, const std::string& text) {
    grids_[static_cast<std::size_t>(grid)]->setText(column, row, ui::fromCp932(text));
}

const std::vector<std::string>& ScreenComboItems::operator()(const kumi::MemberCell& cell) {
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

void showCells(const KumiGrids& grids, const kumi::MemberDisplay& shown) {
    for (const kumi::ShownCell& c : shown.cells) {
        grid::GridControl& g = *grids[static_cast<std::size_t>(c.cell->grid)];
        if (c.cell->isCombo())
            g.setComboIndex(c.cell->column, c.cell->row, c.item);
        else
            g.setText(c.cell->column, c.cell->row, ui::fromCp932(c.text));
    }
}

}  // namespace ostrand::member
