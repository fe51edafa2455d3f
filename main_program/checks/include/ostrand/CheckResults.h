// Resetting a check-message table before a check, and the summaries of a
// checked table: how many rows fired and the highest level, which is the
// record's check status.
#pragma once

#include <cstdint>
#include <string>

#include "ostrand/TableTypes.h"

namespace ostrand {

// Before a check: every level "0" and every item-code slot back to what the
// table file holds, so that no code of an earlier record's check remains.
// The loaded codes are taken the first time the checks meet a load of the
// table (its load number); the reset then restores only the slots that a
// check wrote since. With `emptyFirstSlot` (the start of the
// household check) slot 0 of every row is left empty.
void resetCheckTable(ChkErrMsgTable& table, bool emptyFirstSlot = false);

// A check is about to write item codes into slots 0 to `slots` - 1 of row
// `row`.
void noteSlotsWritten(ChkErrMsgTable& table, int32_t row, int32_t slots);
// A check is about to write every row (the member library's copy-back).
void noteAllRowsWritten(ChkErrMsgTable& table);

// Forgets the loaded codes of every table (start of a run, tests).
void forgetCheckTables();

// Number of rows at "1" or "2"; raises when a level holds no NUL.
int32_t firedRowCount(const ChkErrMsgTable& table);
// "1" when any row is "1", else "2" when any row is "2", else "0".
std::string highestLevel(const ChkErrMsgTable& table);

int32_t tz_GetChkCnt_HS();
int32_t tz_GetChkCnt_SE();
int32_t tz_GetChkCnt_KI();
std::string tz_GetChkLevel_HS();
std::string tz_GetChkLevel_SE();
std::string tz_GetChkLevel_KI();

}  // namespace ostrand
