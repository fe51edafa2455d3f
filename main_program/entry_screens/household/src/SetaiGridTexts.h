// The household screen's six grids seen as the model's cell texts: code
// page 932 bytes in and out, combo cells by their chosen list item.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "ostrand/HouseholdGrids.h"
#include "ostrand/HouseholdRecordText.h"

namespace grid {
class GridControl;
}

namespace ostrand::household {

using SetaiGrids = std::array<grid::GridControl*, setai::kGridCount>;

class ScreenGridTexts : public setai::GridTexts {
  public:
    explicit ScreenGridTexts(const SetaiGrids& grids) : grids_(grids) {}
    std::string text(int grid, int column, int row) const override;
    void setText(int grid, int column, int row, const std::string& text) override;

  private:
    SetaiGrids grids_;
};

// The list items of each combo cell as the grids hold them, read once per
// cell and kept for the life of this object.
class ScreenComboItems {
  public:
    explicit ScreenComboItems(const SetaiGrids& grids) : grids_(grids) {}
    const std::vector<std::string>& operator()(const setai::HouseholdCell& cell);

  private:
    SetaiGrids grids_;
    std::map<const setai::HouseholdCell*, std::vector<std::string>> items_;
};

// Puts the model's texts on the grids: every input cell (the person numbers
// of column 2 stay as laid out) and the person totals of row 14. Combo
// cells get their chosen item; a write a cell refuses (a sum cell) leaves
// it as it is.
void showGrids(const SetaiGrids& grids, const setai::HouseholdGrids& texts);

}  // namespace ostrand::household
