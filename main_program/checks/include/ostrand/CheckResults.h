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
// The loaded codes are remembered the first time the checks meet a table
// and again whenever it was reloaded since the checks last left it.
void resetCheckTable(ChkErrMsgTable& table);

// Remembers the table as the checks leave it.
void rememberCheckTable(const ChkErrMsgTable& table);

// Resets the table on entry and remembers it on exit, also when a rule's
// run-time error leaves the scope.
class CheckTableScope {
  public:
    explicit CheckTableScope(ChkErrMsgTable& table) : table_(table) { resetCheckTable(table); }
    ~CheckTableScope() { rememberCheckTable(table_); }
    CheckTableScope(const CheckTableScope&) = delete;
    CheckTableScope& operator=(const CheckTableScope&) = delete;

  private:
    ChkErrMsgTable& table_;
};

// Forgets every remembered table (start of a run, tests).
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
