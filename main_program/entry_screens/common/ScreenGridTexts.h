// An entry screen's grids seen as its model's cell texts: code page 932
// bytes in and out, combo cells by their list items, and a model's finding
// shown with the cursor on its cell.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "entry/Finding.h"
#include "entry/GridTexts.h"

namespace grid {
class GridControl;
}

namespace ostrand::entry {

using ScreenGrids = std::span<grid::GridControl* const>;

class ScreenGridTexts : public GridTexts {
  public:
    explicit ScreenGridTexts(ScreenGrids grids) : grids_(grids) {}
    // A text code page 932 cannot hold reads as textBeyondCodePage.
    std::string text(int grid, int column, int row) const override;
    // A write the cell refuses (a sum cell) leaves it as it is.
    void setText(int grid, int column, int row, const std::string& text) override;

  private:
    ScreenGrids grids_;
};

// The list items of a combo cell as its grid holds them.
std::vector<std::string> comboItems(const grid::GridControl& grid, int column, int row);

// The list items of each combo cell of a model's cell table (cells with
// grid, column and row), read once per cell for the life of this object.
template <typename Cell>
class ScreenComboItems {
  public:
    explicit ScreenComboItems(ScreenGrids grids) : grids_(grids) {}
    const std::vector<std::string>& operator()(const Cell& cell) {
        auto [it, made] = items_.try_emplace(&cell);
        if (made)
            it->second =
                comboItems(*grids_[static_cast<std::size_t>(cell.grid)], cell.column, cell.row);
        return it->second;
    }

  private:
    ScreenGrids grids_;
    std::map<const Cell*, std::vector<std::string>> items_;
};

// Shows the finding's message, then puts the cursor on its cell.
void showFinding(ScreenGrids grids, const Finding& finding);

}  // namespace ostrand::entry
