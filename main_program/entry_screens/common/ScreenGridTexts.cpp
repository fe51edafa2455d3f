/*
 * Carries cell texts between the grid widgets and the model, turning Qt text into code page 932 on
 * reading and back on writing. The grid number indexes the span directly from 0, so it must be
 * below the span's size; columns and rows go to the grid as given.
 */
#include "common/ScreenGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::entry {

std::string ScreenGridTexts::text(int grid, int column, int row) const {
    const QString shown = grids_[static_cast<std::size_t>(grid)]->text(column, row);
    return ui::toCp932(shown).value_or(textBeyondCodePage(static_cast<std::size_t>(shown.size())));
}

void ScreenGridTexts::setText(int grid, int column, int row, const std::string& text) {
    grids_[static_cast<std::size_t>(grid)]->setText(column, row, ui::fromCp932(text));
}

std::vector<std::string> comboItems(const grid::GridControl& grid, int column, int row) {
    std::vector<std::string> items;
    const int count = grid.comboCount(column, row);
    // An item that cannot be converted stays in as an empty text, so that positions in the result
    // still match the grid's item numbers.
    for (int i = 0; i < count; ++i)
        items.push_back(ui::toCp932(grid.comboItem(column, row, i)).value_or(std::string()));
    return items;
}

void showFinding(ScreenGrids grids, const Finding& finding) {
    reportFinding(finding);
    if (!finding.cursor) return;
    grid::GridControl& g = *grids[static_cast<std::size_t>(finding.cursor->grid)];
    g.setActiveCell(finding.cursor->column, finding.cursor->row);
    g.setFocus();
}

}  // namespace ostrand::entry
