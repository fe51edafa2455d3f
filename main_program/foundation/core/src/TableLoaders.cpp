/*
 * Fills the message, code, calendar and insurance tables held in the program state from text
 * files. Each load runs in a fixed order: count the file's lines, size the table to that count,
 * then let the library write the rows into it. The name of the function that failed and its return
 * code travel back through reference parameters, and tz_GetChkErrTxt turns them into a message for
 * the user. The check-message tables take their own route through tz_GetChkErrTxtData and
 * tz_TZL_ErrMsgGet.
 */
#include "ostrand/TableLoaders.h"

#include "TZL_Common.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableWrappers.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

struct CheckTableKind {
    int32_t kind;
    const char* fileKey;
    const char8_t* label;
};

// Each kind here also needs a case in chkErrMsgTable. With an entry here alone,
// tz_GetChkErrTxtData would find no table and return true with nothing loaded.
constexpr CheckTableKind kCheckTables[] = {
    {tablekind::ErrMsgInsurer, "ERR_MSG_INSUR",
     u8"チェックエラーメッセージ（保険者票）の構造体作成"},
    {tablekind::ErrMsgHousehold, "ERR_MSG_HOSHLD",
     u8"チェックエラーメッセージ（世帯票）の構造体作成"},
    {tablekind::ErrMsgMember, "ERR_MSG_ASSOC",
     u8"チェックエラーメッセージ（組合員票）の構造体作成"},
};

const CheckTableKind* checkTableKind(int32_t kind) {
    for (const CheckTableKind& k : kCheckTables)
        if (k.kind == kind) return &k;
    return nullptr;
}

// A table of no rows cannot be sized: that is a run-time error, which the
// caller's trap reports.
template <typename Table>
void sizeTable(Table& table, int32_t rows) {
    if (rows < 1) throw RuntimeError(rterr::SubscriptOutOfRange);
    table.size(rows);
}

}  // namespace

// The pointer leads into the program state, which keeps ownership, so callers must not delete it.
// An unknown kind gives nullptr.
ChkErrMsgTable* chkErrMsgTable(int32_t kind) {
    ProgramState& s = state();
    switch (kind) {
        case tablekind::ErrMsgInsurer:
            return &s.ChkErrMsgTableHS;
        case tablekind::ErrMsgHousehold:
            return &s.ChkErrMsgTableSE;
        case tablekind::ErrMsgMember:
            return &s.ChkErrMsgTableKI;
        default:
            return nullptr;
    }
}

std::string chkErrMsgTableLabel(int32_t kind) {
    const CheckTableKind* k = checkTableKind(kind);
    return k != nullptr ? sjis(k->label) : std::string();
}

// On a library failure, failed names the wrapper that gave up and rtn holds its code. If sizeTable
// throws for a file of no lines, failed stays empty, since no wrapper has failed.
bool tz_GetTextData(const std::string& path, int32_t kind, std::string& failed, int32_t& rtn) {
    failed.clear();
    rtn = 0;
    return trapped({"tz_GetTextData", u8"構造体作成処理", u8"テキストデータより構造体作成"}, [&] {
        ProgramState& s = state();
        int32_t lines = 0;
        if (!vn_BNT_RecordGet(path, lines, rtn)) {
            failed = "vn_BNT_RecordGet";
            return false;
        }
        bool loaded = true;
        switch (kind) {
            case tablekind::SysMsg:
                // Sizing must come before loading, because the wrapper refuses to load more rows
                // than the table already holds.
                sizeTable(s.SysMsgTable, lines);
                loaded = vn_BNT_SysMsgGet(path, lines, s.SysMsgTable, rtn);
                if (!loaded) failed = "vn_BNT_SysMsgGet";
                break;
            case tablekind::CodeInfo:
                sizeTable(s.CodeInfoTable, lines);
                loaded = vn_BNT_TxtCodeInfoGet(path, lines, s.CodeInfoTable, rtn);
                if (!loaded) failed = "vn_BNT_TxtCodeInfoGet";
                break;
            case tablekind::Calendar:
                sizeTable(s.CalInfoTable, lines);
                loaded = vn_BNT_TxtCalGet(path, lines, s.CalInfoTable, rtn);
                if (!loaded) failed = "vn_BNT_TxtCalGet";
                break;
            case tablekind::HokenInfo:
                sizeTable(s.HokenInfoTable, lines);
                loaded = tz_TZLH_HokenInfoGet(path, lines, s.HokenInfoTable, rtn);
                if (!loaded) failed = "tz_TZLH_HokenInfoGet";
                break;
            // An unknown kind counts as success with no table touched, provided the file's lines
            // could be counted.
            default:
                break;
        }
        return loaded;
    });
}

// Prepares the message parameters first, then loads one check table. The label of the table goes
// to MsgParamX, the failed function to MsgParamY and the return code to MsgParamZ. A kind not
// listed in kCheckTables loads nothing and returns true.
bool tz_GetChkErrTxt(int32_t kind) {
    ProgramState& s = state();
    s.MsgId = "B0010";
    s.MsgParamX.clear();
    s.MsgParamY.clear();
    s.MsgParamZ.clear();
    try {
        const CheckTableKind* k = checkTableKind(kind);
        if (k != nullptr) {
            const std::string path =
                platform::joinPath(s.Settings["TXT_DB"], s.Settings[k->fileKey]);
            // MsgParamY is passed as the failed argument, so the callee writes the function name
            // straight into the message.
            if (!tz_GetChkErrTxtData(path, kind, s.MsgParamY, s.LastRtn)) {
                s.MsgParamX = sjis(k->label);
                s.MsgParamZ = "RTN = " + std::to_string(s.LastRtn);
                tz_DispMsgBox();
                return false;
            }
        }
        s.LastRtn = 0;
        return true;
    } catch (...) {
        const RuntimeErrorInfo error = currentRuntimeError();
        // A filled MsgParamX means the load had already failed and its message was being prepared
        // or shown when the exception came, so the box is tried again. Otherwise the exception
        // itself is reported.
        if (!s.MsgParamX.empty())
            tz_DispMsgBox();
        else
            reportRuntimeError({"tz_GetChkErrTxt", u8"初期処理", u8"ﾁｪｯｸｴﾗｰﾒｯｾｰｼﾞﾃｷｽﾄﾃﾞｰﾀ取得"},
                               error);
        return false;
    }
}

bool tz_GetChkErrTxtData(const std::string& path, int32_t kind, std::string& failed, int32_t& rtn) {
    failed.clear();
    rtn = 0;
    return trapped({"tz_GetChkErrTxtData", u8"構造体作成処理", u8"テキストデータより構造体作成"},
                   [&] {
                       int32_t lines = 0;
                       if (!vn_BNT_RecordGet(path, lines, rtn)) {
                           failed = "vn_BNT_RecordGet";
                           return false;
                       }
                       ChkErrMsgTable* table = chkErrMsgTable(kind);
                       // With no table for the kind there is nothing to size or load, so this ends
                       // as success, though the file has already been counted.
                       if (table == nullptr) return true;
                       sizeTable(*table, lines);
                       if (!tz_TZL_ErrMsgGet(path, lines, *table, rtn)) {
                           failed = "tz_TZL_ErrMsgGet";
                           return false;
                       }
                       return true;
                   });
}

bool tz_TZL_ErrMsgGet(const std::string& path, int32_t rowsToTake, ChkErrMsgTable& table,
                      int32_t& rtn) {
    rtn = 0;
    // The library receives a bare pointer to the rows, so the capacity is checked here. A table of
    // 10 rows with rowsToTake 11 throws, leaving count as it was; the trap in tz_GetChkErrTxtData
    // has to catch it.
    if (rowsToTake > static_cast<int32_t>(table.rows.size()))
        throw RuntimeError(rterr::SubscriptOutOfRange);
    int32_t loaded = 0;
    rtn = TZL_ErrMsgGet(path.c_str(), rowsToTake, table.rows.data(), &loaded);
    // After a library failure count is 0, so rows that were partly written do not count as loaded.
    table.count = rtn == 0 ? loaded : 0;
    return rtn == 0;
}

}  // namespace ostrand
