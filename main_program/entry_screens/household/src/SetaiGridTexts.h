// The household screen's six grids and the model's texts put on them.
#pragma once

#include <array>

#include "common/ScreenGridTexts.h"
#include "ostrand/HouseholdGrids.h"

namespace ostrand::household {

using SetaiGrids = std::array<grid::GridControl*, household::kGridCount>;
using entry::ScreenGridTexts;
using ScreenComboItems = entry::ScreenComboItems<household::HouseholdCell>;

// Puts the model's texts on the grids: every input cell (the person numbers
// of column 2 stay as laid out) and the person totals of row 14. Combo
// cells get their chosen item; a write a cell refuses (a sum cell) leaves
// it as it is.
void showGrids(const SetaiGrids& grids, const household::HouseholdGrids& texts);

}  // namespace ostrand::household
