// Loading the tables the program keeps in memory: the master tables at
// start-up (system messages, codes, calendar, insurer information) and the
// check-message table of a form kind when that kind is chosen. Paths are
// code page 932 texts.
#pragma once

#include <cstdint>
#include <string>

#include "ostrand/TableTypes.h"

namespace ostrand {

// Kinds of the master-table loader.
namespace tablekind {
inline constexpr int32_t SysMsg = 0;
inline constexpr int32_t CodeInfo = 2;
inline constexpr int32_t Calendar = 5;
inline constexpr int32_t HokenInfo = 10;
inline constexpr int32_t ErrMsgInsurer = 6;
inline constexpr int32_t ErrMsgHousehold = 7;
inline constexpr int32_t ErrMsgMember = 8;
}  // namespace tablekind

// Loads a master table of a kind into the program state; `failed` names
// the procedure that failed (empty when a run-time error was reported).
// Any other kind loads nothing and succeeds.
bool tz_GetTextData(const std::string& path, int32_t kind, std::string& failed, int32_t& rtn);

// Loads the check-message table of kind 6, 7 or 8 from the table folder;
// a failure is shown as B0010 naming the table.
bool tz_GetChkErrTxt(int32_t kind);
bool tz_GetChkErrTxtData(const std::string& path, int32_t kind, std::string& failed, int32_t& rtn);

// The check-message library's loader; the table's rows are sized to
// `rowsToTake` by the caller.
bool tz_TZL_ErrMsgGet(const std::string& path, int32_t rowsToTake, ChkErrMsgTable& table,
                      int32_t& rtn);

// The check-message table of a form kind (6, 7 or 8) in the program state.
ChkErrMsgTable* chkErrMsgTable(int32_t kind);
// What its messages name the check-message table of a form kind (6, 7 or 8)
// as: "チェックエラーメッセージ（保険者票）の構造体作成" and the like (code page 932);
// empty for another kind.
std::string chkErrMsgTableLabel(int32_t kind);

}  // namespace ostrand
