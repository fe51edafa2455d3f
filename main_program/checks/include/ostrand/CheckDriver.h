// The one entry of the program's form checks: the record in work is checked
// by its form kind (insurer rules, household stages, or the member-form
// check library followed by the program's member rules), the findings land
// in the check-message table of the kind, and the caller gets the number of
// fired rows. Also the table block handed to the member-form library, and
// the loading of a check-message table with its row count checked.
#pragma once

#include <cstdint>
#include <string>

#include "TzMasterTblInfo.h"

namespace ostrand {

// Checks the record in work of form kind `kind` ("1", "2", "3"; it must be
// CurrentChosahyoKbn) in check mode `mode` at the reference date GYYMMDD.
// False on the failure path, after the B0080 message or the run-time error
// report; `count` and `rtn` then keep what they held so far.
bool tz_DataCheck(const std::string& kind, int32_t mode, const std::string& referenceDate,
                  int32_t& count, int32_t& rtn);

// Builds the table block for the member-form library: the reference date,
// the master tables (copied once per run) and the check-message table of the
// current form kind (reset first when `resetLevels`). False after a
// reported run-time error.
bool tz_SetTzMasterTbl(const std::string& referenceDate, bool resetLevels);

// The block as tz_SetTzMasterTbl last built it.
const TzMasterTblInfo& tzMasterTblInfo();

// The reference date the entry screens check with: [VAL]VAL_NENGO,
// VAL_NENDO as two digits, and the month and day of the day before the date
// in VAL_USED_YEAR.
std::string tz_CheckReferenceDate();

// Refuses a check-message table of kind 6, 7 or 8 that has fewer rows than
// its rules address (49, 579, 137): the table is emptied, B0010 is shown
// naming it, and the result is false.
bool tz_ChkErrTxtRows(int32_t kind);
// Loads the check-message table of a kind and checks its row count.
bool tz_LoadChkErrTable(int32_t kind);

// Forgets the master-table copies, the remembered tables and the numbers of
// the other households, as at the start of a run.
void resetCheckSession();

}  // namespace ostrand
