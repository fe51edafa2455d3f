// The program's own rules of the member form, run after the member-form
// check library's findings are copied back into the member table: the
// household-table rules of entries 9 to 11, the birth dates of every entry,
// the number of spouses, decimal points, two premium plausibility warnings
// and the household-count marker of the member screen.
#pragma once

#include <string>

namespace ostrand {

// The household-count marker ("2" or empty) belongs to the record that the
// member screen has just moved its grids into: the screen sets it each time
// it does so, and it applies to that record's next check only. Any other
// record (the reception re-check's included) is checked with it empty.
void tz_SetKumiSetaiCntErr(const std::string& marker);
// The marker for the member record in work, cleared by reading it.
std::string takeKumiSetaiCntErr();

// Rows 23+j to 118+j of entries 9 to 11, rows 65+j of every entry in use
// and row 35. Run-time errors (a household count that is no number or above
// 13, a relationship that is no number) go to the caller.
void tz_SetKumiAgeFlag();
// Rows 133 to 136; `marker` is the household-count marker of this record.
void tz_SetKumiChkFlag(const std::string& marker);

}  // namespace ostrand
