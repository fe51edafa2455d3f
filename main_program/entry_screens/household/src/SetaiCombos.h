// The code lists of the household screen's combo cells (SetCmb): the 14
// code columns of grids 1 and 5 filled from the code table and the
// calendar, with the persons' shortened lists and, outside a new form,
// the entry for a stored code outside the list.
#pragma once

#include <array>

namespace grid {
class GridControl;
}

namespace ostrand::household {

// Fills the lists; false after the first list that could not be made,
// its message (B0010 naming the column) shown.
bool SetCmb(const std::array<grid::GridControl*, 6>& grids);

}  // namespace ostrand::household
