// The member screen's six grids and the model's display put on them.
#pragma once

#include <array>

#include "common/ScreenGridTexts.h"
#include "ostrand/MemberRecordText.h"

namespace ostrand::member {

using KumiGrids = std::array<grid::GridControl*, member::kGridCount>;
using entry::ScreenGridTexts;
using ScreenComboItems = entry::ScreenComboItems<member::MemberCell>;

// Puts the model's display on the grids: combo cells get their item.
void showCells(const KumiGrids& grids, const member::MemberDisplay& shown);

}  // namespace ostrand::member
