// The computed totals of the insurer grids: the row sums of the age
// classes, the column totals of row 16 and the income total H06. Exact
// decimals with four places in checked 64-bit fixed point; a total whose
// plain decimal text (sign kept, no separators) is longer than its field
// shows "0".
#pragma once

#include "ostrand/InsurerRecordText.h"

namespace ostrand::insurer {

// The recalculation button of modify mode: K01-K15 from their rows (an
// empty row gives "0"), K16, I16 and T16 from rows 1 to 15 (the grand total
// also adds a row sum shown as "0" for its length), H06 = H04 + H05 when
// above 0, else empty. K17-K20 and H07 are entered, never computed.
void recalculateTotals(GridTexts& grids);

}  // namespace ostrand::insurer
