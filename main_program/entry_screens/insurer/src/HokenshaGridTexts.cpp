#include "HokenshaGridTexts.h"

#include "grid/GridControl.h"
#include "ui/QtText.h"

namespace ostrand::hoken {

std::string ScreenGridTexts::text(int grid, int column, int row) const {
    // A character without a code page 932 form reads as "?", which no field
    // takes as a number, rather than vanishing.
    const QString text = grids_[static_cast<std::size_t>(grid)]->text(column, row);
    return ui::toCp932(text).value_or(std::string(static_cast<std::size_t>(text.size()), '?'));
}

void ScreenGridTexts::setText(int grid, int column, int row, const std::string& text) {
    grids_[static_cast<std::size_t>(grid)]->setText(column, row, ui::fromCp932(text));
}

}  // namespace ostrand::hoken
