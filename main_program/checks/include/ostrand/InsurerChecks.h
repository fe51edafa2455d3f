// The 49 rules of the insurer form, one row each of the insurer
// check-message table, over the insurer form in work (CurHokensha).
#pragma once

namespace ostrand {

// Resets the insurer table's levels (and item codes to the loaded ones),
// runs rows 0 to 48 in order and returns true when none fired. A run-time
// error (a row missing from the table, an overflow) ends the run and goes
// to the caller; the rows evaluated so far keep their levels.
bool tz_DataChk_HS();

}  // namespace ostrand
