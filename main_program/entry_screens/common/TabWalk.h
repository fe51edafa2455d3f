// The Tab walk every entry screen takes: its entry grids top to bottom,
// the check button and the buttons right of it, then the buttons left of
// it from the left, the error list, "戻る" and last "全部選択". The grids'
// keys send Tab on the last input cell to the check button and Shift+Tab on
// the first to "全部選択", or to "戻る" while that is out of use; chained
// so, Shift+Tab walks back exactly where Tab went. A control that is
// hidden, disabled or no tab stop in a work mode is passed over.
#pragma once

#include <span>

#include "ui/ControlTable.h"

namespace grid {
class GridControl;
}

namespace ostrand::entry {

// Chains the tab order of the screen's `grids` (entry grids, in order) and
// of its controls by these names, leaving out those it does not have.
void chainTabWalk(const ui::Controls& controls, std::span<grid::GridControl* const> grids);

}  // namespace ostrand::entry
