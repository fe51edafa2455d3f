/*
 * Turns message ids into boxes and log lines. An id is looked up in the system message table, its
 * fixed-width slots are trimmed, and the placeholders are filled with the three parameters.
 * Callers may first store an id and parameters as the pending message, which tz_DispMsgBox shows
 * and tz_SystemLog logs; either clears it once done. vn_PutLog stands apart and appends marked,
 * padded lines to a given file without the table.
 */
#include "ostrand/Messages.h"

#include <array>
#include <optional>

#include "Brn_Log.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableWrappers.h"
#include "ostrand/TextUtil.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

struct LevelStyle {
    const char* level;
    int32_t style;
};

constexpr LevelStyle kLevelStyles[] = {
    {"01", msgbox::Question | msgbox::YesNo},
    {"02", msgbox::Exclamation | msgbox::Ok},
    {"03", msgbox::Critical | msgbox::Ok},
    {"04", msgbox::Information | msgbox::Ok},
};

// Full-width marks of vn_PutLog, by code "01" to "20" ("00" none).
constexpr std::array<const char8_t*, 21> kMarks = {
    u8"",  u8"□", u8"■", u8"※",  u8"・", u8"△",  u8"▲",  u8"▽",  u8"▼",  u8"○", u8"●",
    u8"◎", u8"☆", u8"★", u8"＃", u8"＊", u8"＄", u8"＝", u8"－", u8"＋", u8"×",
};

// The slot is cut at its fixed width and at the first NUL before the blanks are trimmed.
std::string trimmedSlot(const SysMsgRow& row, BntSlot slot) {
    return trimBlanks(beforeNul(row.data() + slot.offset, static_cast<std::size_t>(slot.width)));
}

// The steps run in turn on the same text, so a value put in for XXXX is itself searched for YYYY
// and ZZZZ.
void replacePlaceholders(std::string& text, const std::string& x, const std::string& y,
                         const std::string& z) {
    vn_Replace(text, "XXXX", x, "1");
    vn_Replace(text, "YYYY", y, "1");
    vn_Replace(text, "ZZZZ", z, "1");
}

// The fixed text of an id that cannot be shown, by the lookup's status.
std::string notFoundText(const std::string& msgId, int32_t rtn) {
    if (rtn == -1) return sjis(u8"エラーコード") + msgId + sjis(u8"の内容にNULLが含まれてます。");
    if (rtn == -2) return sjis(u8"エラーコード") + msgId + sjis(u8"は存在しません。");
    // Another status gives an empty text, which tz_SystemLog replaces with its wording for unknown
    // contents.
    return {};
}

}  // namespace

// False means that the title was empty, the id was not found, the log write failed or something
// threw; the answer is then AnswerNone, even if a box was shown.
bool vn_MsgBox(const std::string& title, const std::string& logPath, const std::string& msgId,
               const std::string& x, const std::string& y, const std::string& z,
               const SysMsgTableT& table, int32_t& answer) {
    answer = msgbox::AnswerNone;
    if (title.empty()) return false;
    try {
        int32_t index = 0;
        int32_t rtn = 0;
        if (!vn_BNT_SysMsgChg(msgId, table.count, table, index, rtn)) {
            msgbox::show(title, notFoundText(msgId, rtn), msgbox::Exclamation | msgbox::Ok);
            return false;
        }
        const SysMsgRow& row = table.rows.at(static_cast<std::size_t>(index));
        const std::string level = trimmedSlot(row, SysMsgRec::Level);
        std::string text = trimmedSlot(row, SysMsgRec::MsgText);
        std::string logText = trimmedSlot(row, SysMsgRec::LogText);
        // Only a row with both slots empty counts as unknown; a text without a level is still
        // shown, with the note added below.
        if (level.empty() && text.empty()) {
            answer =
                msgbox::show(title, sjis(u8"エラーコード") + msgId + sjis(u8"の内容は不明です。"),
                             msgbox::Exclamation | msgbox::Ok);
            return true;
        }
        replacePlaceholders(text, x, y, z);
        replacePlaceholders(logText, x, y, z);
        int32_t style = 0;
        for (const LevelStyle& ls : kLevelStyles)
            if (level == ls.level) style = ls.style;
        // No listed style is 0, so 0 still means that no level matched.
        if (style == 0) {
            style = msgbox::Exclamation | msgbox::Ok;
            text += sjis(u8"（エラーレベル未検出）");
        }
        bool logged = true;
        // Only level "03" is logged, and before the box opens, so the entry is written without
        // waiting for the user. A failed write still lets the box appear.
        if (level == "03") logged = vn_BNL_SysLog(logPath, SysLogStatus::Warning, msgId, logText);
        answer = msgbox::show(title, text, style);
        if (!logged) answer = msgbox::AnswerNone;
        return logged;
    } catch (...) {
        answer = msgbox::AnswerNone;
        return false;
    }
}

// All four values are replaced together, so no parameter of an earlier message remains.
void setPendingMessage(const char* id, std::string x, std::string y, std::string z) {
    ProgramState& s = state();
    s.MsgId = id;
    s.MsgParamX = std::move(x);
    s.MsgParamY = std::move(y);
    s.MsgParamZ = std::move(z);
}

bool tz_DispMsgBox() {
    ProgramState& s = state();
    try {
        // The outcome is read from MsgAnswer: the returned flag is not used, and the pending
        // message is cleared even when the id was not found.
        vn_MsgBox(s.PG_NAME, sysLogPath(), s.MsgId, s.MsgParamX, s.MsgParamY, s.MsgParamZ,
                  s.SysMsgTable, s.MsgAnswer);
        s.clearPendingMessage();
        return true;
    } catch (...) {
        reportRuntimeError({"tz_DispMsgBox", u8"ﾒｯｾｰｼﾞBOX表示", u8"ﾒｯｾｰｼﾞBOXを表示する"},
                           currentRuntimeError(), s.SystemShortName);
        return false;
    }
}

bool tz_SystemLog(int32_t status) {
    ProgramState& s = state();
    const TrapTexts where{"tz_SystemLog", u8"ｼｽﾃﾑﾛｸﾞ出力", u8"ｼｽﾃﾑﾒｯｾｰｼﾞTBLよりﾛｸﾞ出力"};
    try {
        int32_t index = 0;
        int32_t rtn = 0;
        std::string text;
        if (vn_BNT_SysMsgChg(s.MsgId, s.SysMsgTable.count, s.SysMsgTable, index, rtn))
            text = trimmedSlot(s.SysMsgTable.rows.at(static_cast<std::size_t>(index)),
                               SysMsgRec::LogText);
        else
            text = notFoundText(s.MsgId, rtn);
        // A text for an id not found is not empty, so it also passes through the placeholder step.
        if (text.empty())
            text = sjis(u8"エラーコード") + s.MsgId + sjis(u8"の内容は不明です。");
        else
            replacePlaceholders(text, s.MsgParamX, s.MsgParamY, s.MsgParamZ);
        if (!vn_BNL_SysLog(sysLogPath(), status, s.MsgId, text)) {
            // The log library raises no run-time error: nothing is reported
            // and the pending message stays for the caller.
            return false;
        }
        s.clearPendingMessage();
        return true;
    } catch (...) {
        reportRuntimeError(where, currentRuntimeError(), s.SystemShortName);
        return false;
    }
}

bool vn_BNL_SysLog(const std::string& logPath, int32_t status, const std::string& msgId,
                   const std::string& text) {
    // A read-only log is not written to, even by a user the file system
    // would let through.
    const std::optional<std::string> native = platform::nativePath(logPath);
    if (!native) return false;
    const std::optional<std::string> existing = platform::resolveExisting(*native);
    // A log that does not exist yet passes this check and is left to the library, whose 0 means
    // success.
    if (existing && platform::isReadOnly(*existing)) return false;
    return BNL_SysLog(status, logPath.c_str(), msgId.c_str(), kProgramName, text.c_str()) == 0;
}

bool vn_PutLog(const std::string& path, const std::string& text, const std::string& markCode,
               int32_t indent, int32_t width) {
    try {
        const std::optional<std::string> native = platform::nativePath(path);
        // Appending nothing tests that the file can be written before the arguments are checked.
        if (!native || platform::appendToFile(*native, "") != platform::AppendStatus::Ok)
            return false;
        if (text.empty()) return false;
        // Starts out of range, so a code that is not two digits is refused like "21"; "07" gives 0
        // * 10 + 7, the mark at index 7.
        std::size_t mark = kMarks.size();
        if (markCode.size() == 2 && markCode[0] >= '0' && markCode[0] <= '9' &&
            markCode[1] >= '0' && markCode[1] <= '9')
            mark = static_cast<std::size_t>((markCode[0] - '0') * 10 + (markCode[1] - '0'));
        if (mark >= kMarks.size()) return false;
        std::string line = sjis(kMarks[mark]) + text;
        if (!vn_SetStr(line, " ", indent, "1")) return false;
        // Width counts Shift-JIS bytes after the indent. A smaller width skips the padding, so a
        // long line is written whole.
        if (width >= static_cast<int32_t>(line.size()) && !vn_SetStrB(line, " ", width, "2"))
            return false;
        return platform::appendToFile(*native, line + "\r\n") == platform::AppendStatus::Ok;
    } catch (...) {
        return false;
    }
}

}  // namespace ostrand
