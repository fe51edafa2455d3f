// The code lists of the household table's combo cells (SetCmb): the
// relationship, sex, birth era and insured-flag lists from the code table
// and the calendar, the member's row and the entry rows each with their own
// list, and outside a new form the item for a stored code outside the list.
#pragma once

namespace grid {
class GridControl;
}

namespace ostrand::member {

// Fills the lists; false after the first list that could not be made, its
// message (B0010 naming the column) shown.
bool SetCmb(grid::GridControl& table);

}  // namespace ostrand::member
