/*
 * Reports a system error in two steps: a critical message box, then a log entry with the same
 * number and description. reportRuntimeError takes the program name from the shared program state
 * and hands over to vn_SysErr, which logs only once vn_SysErrMsg has accepted the texts and shown
 * the box.
 */
#include "ostrand/SysErr.h"

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand {

bool vn_SysErrMsg(const std::string& title, const std::string& procedure,
                  const std::string& process, const std::string& place, int32_t number,
                  const std::string& description) {
    // One empty text or a number of 0 refuses the whole report: no box appears, and through
    // vn_SysErr no log entry is written either.
    if (procedure.empty() || process.empty() || place.empty() || description.empty() ||
        title.empty() || number == 0)
        return false;
    const std::string eol = "\r\n";
    const std::string text = sjis(u8"システム担当者へ連絡して下さい。") + eol + eol +
                             sjis(u8"［処理名称］      ： ") + process + " - " + place + eol +
                             sjis(u8"［発生場所］      ： ") + procedure + eol +
                             sjis(u8"［エラー発生番号］ ： ") + std::to_string(number) + eol +
                             sjis(u8"［エラー発生理由］ ： ") + description + eol;
    msgbox::show(title + sjis(u8" - システムエラー発生"), text, msgbox::Critical | msgbox::Ok);
    return true;
}

bool vn_SysErr(const std::string& title, const std::string& logPath, const std::string& procedure,
               const std::string& process, const std::string& place, int32_t number,
               const std::string& description) {
    if (!vn_SysErrMsg(title, procedure, process, place, number, description)) return false;
    return vn_BNL_SysLog(logPath, 3, std::to_string(number), description);
}

bool reportRuntimeError(const TrapTexts& where, const RuntimeErrorInfo& error,
                        const std::string& prefix) {
    const ProgramState& s = state();
    // The prefix is joined to the description with no separator, so it must bring its own.
    return vn_SysErr(s.PG_NAME, sysLogPath(), std::string(where.procedure), sjis(where.process),
                     sjis(where.place), error.number, prefix + error.description);
}

}  // namespace ostrand
