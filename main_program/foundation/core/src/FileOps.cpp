/*
 * Checks, copies and deletes files for a calling process and tells the operator or the log how it
 * went. Messages are first placed in the shared state with setPendingMessage, and tz_SystemLog or
 * tz_DispMsgBox is called afterwards, so that order has to be kept. Existence checks give two
 * results: the return value says whether the check could be made, and the answer text is "1" or
 * "0". Callers get a plain true or false, with details left in the message fields of ProgramState.
 */
#include "ostrand/FileOps.h"

#include <cerrno>

#include "ostrand/FileUtil.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

// The common handler with the caller's process name.
void report(const char* procedure, const std::string& process, std::u8string_view place) {
    // Belongs in a catch block: the error is taken from the exception being handled, not from an
    // argument.
    const RuntimeErrorInfo error = currentRuntimeError();
    const ProgramState& s = state();
    vn_SysErr(s.PG_NAME, sysLogPath(), procedure, process, sjis(place), error.number,
              error.description);
}

std::string native(const std::string& path) {
    const std::optional<std::string> n = platform::nativePath(trimBlanks(path));
    if (!n) throw RuntimeError(rterr::BadFileNameOrNumber);
    // A name that cannot be resolved is used as given, which a copy target that does not exist yet
    // needs.
    return platform::resolveExisting(*n).value_or(*n);
}

// Copies through the file layer; a failure is raised with the number of
// the system error behind it.
void copyOrRaise(const std::string& source, const std::string& target) {
    std::string present;
    if (!vn_ChkExistFile(source, present) || present != "1")
        throw RuntimeError(rterr::FileNotFound);
    // Cleared so that a failed copy that sets no errno is seen as 0 below and becomes DeviceIo
    // instead of some older error.
    errno = 0;
    if (platform::copyFile(native(source), native(target))) return;
    // Saved at once, since later calls may change errno.
    const int err = errno;
    // The source was there: a name not found now is the target's folder.
    if (err == ENOENT) throw RuntimeError(rterr::PathNotFound);
    throw RuntimeError(err != 0 ? runtimeErrorNumberOfErrno(err) : rterr::DeviceIo);
}

// The B0081 texts of the copy failures the operator can mend.
const char8_t* outputProblem(int32_t number) {
    switch (number) {
        case rterr::DiskFull:
            return u8"出力先で容量不足が発生しています。";
        case rterr::PermissionDenied:
            return u8"出力先が書き込み禁止になっています。";
        case rterr::DiskNotReady:
            return u8"出力先、又は、出力元が準備できません。";
        default:
            return nullptr;
    }
}

}  // namespace

// Looks at the target first, then the source, so the operator may be asked about overwriting
// before a missing source is noticed. Blank paths give false without a message.
bool tz_ChkFile(const std::string& source, const std::string& target, const std::string& process) {
    ProgramState& s = state();
    if (trimBlanks(source).empty() || trimBlanks(target).empty()) return false;
    try {
        std::string present;
        if (vn_ChkExistFile(target, present) && present == "1") {
            // Tested before the question, as agreeing to overwrite would not help with a read-only
            // file.
            if (platform::isReadOnly(native(target))) {
                setPendingMessage("B0140", sjis(u8"既に存在しているファイル(") + target + ")",
                                  sjis(u8"読み取り専用になっています"),
                                  sjis(u8"ファイルの属性を変更するか、削除"));
                tz_DispMsgBox();
                return false;
            }
            s.MsgAnswer = msgbox::show(
                s.PG_NAME,
                sjis(u8"存在しているファイルに上書きします。\rよろしいですか？\r(") + target + ")",
                msgbox::Question | msgbox::YesNoCancel);
            s.clearPendingMessage();
            if (s.MsgAnswer == msgbox::AnswerNo || s.MsgAnswer == msgbox::AnswerCancel)
                return false;
        }
        if (vn_ChkExistFile(source, present) && present == "1") return true;
        // The message is set twice because log and operator get different wording: the log a
        // general word for the file, the message box its quoted name.
        setPendingMessage("B0030", sjis(u8"ファイル"), "", source);
        tz_SystemLog(2);
        setPendingMessage("B0030", "\"" + source + "\" ", "", source);
        tz_DispMsgBox();
        return false;
    } catch (...) {
        report("tz_ChkFile", process, u8"ファイル存在チェック");
        return false;
    }
}

// Logs B0050 before the copy and B0060 after it, and returns true only when the target can be
// found afterwards.
bool tz_CopyFile(const std::string& source, const std::string& target, const std::string& process) {
    ProgramState& s = state();
    s.MsgId.clear();
    if (trimBlanks(source).empty() || trimBlanks(target).empty()) return false;
    const std::string copyText = "FILE = " + source + " -> " + target;
    try {
        setPendingMessage("B0050", process, "FileCopy", copyText);
        tz_SystemLog(4);
        copyOrRaise(source, target);
        std::string present;
        // False means that the check itself failed; an answer other than "1" further down means
        // that it worked but found no regular file.
        if (!vn_ChkExistFile(target, present)) {
            setPendingMessage("B0080", process, "vn_ChkExistFile", "FILE = " + target);
            tz_SystemLog(2);
            return false;
        }
        if (present != "1") {
            setPendingMessage("B0030", process, "FileCopy", "NO FILE = " + target);
            tz_SystemLog(2);
            return false;
        }
        setPendingMessage("B0060", process, "FileCopy", copyText);
        tz_SystemLog(1);
        return true;
    } catch (const RuntimeError& e) {
        if (e.number() == rterr::FileNotFound) {
            setPendingMessage("B0030", process, "FileCopy", source);
            tz_SystemLog(2);
            // Set after the log call, so these two values are what the caller finds in the shared
            // state.
            s.MsgParamY = "FileCopy";
            s.MsgParamZ = "ERR";
            return false;
        }
        if (const char8_t* problem = outputProblem(e.number())) {
            setPendingMessage("B0080", process, "FileCopy",
                              "ERR = (" + std::to_string(e.number()) + ")" + e.description());
            tz_SystemLog(3);
            // The log has received B0080 with the error number; this text for the operator is only
            // left pending, and displaying it is up to the caller.
            setPendingMessage(
                "B0081", process + sjis(u8"処理"), sjis(problem),
                sjis(u8"問題を回避し、再度、") + process + sjis(u8"を行って下さい。"));
            return false;
        }
        report("tz_CopyFile", process, u8"ファイルの複製");
        return false;
    } catch (...) {
        report("tz_CopyFile", process, u8"ファイルの複製");
        return false;
    }
}

bool tz_ChkLstFile(const std::string& process, const std::string& path) {
    return trapped({"tz_ChkLstFile", u8"ﾘｽﾄ作成済みﾁｪｯｸ", u8"ﾘｽﾄ作成されているかﾁｪｯｸを行う"}, [&] {
        std::string present;
        // The return value is not used: a check that fails leaves the answer empty, which is not
        // "0", so the list counts as present and no message appears.
        vn_ChkExistFile(path, present);
        if (present != "0") return true;
        setPendingMessage("B0030", process, path, "");
        tz_DispMsgBox();
        return false;
    });
}

// Deletes only a regular file that is not read-only. Each refusal, a blank path included, gives
// false without a message or log entry.
bool tz_DelFile(const std::string& path) {
    try {
        std::string isFolder;
        if (!vn_ChkExistDir(path, isFolder) || isFolder != "0") return false;
        std::string present;
        if (!vn_ChkExistFile(path, present) || present != "1") return false;
        if (platform::isReadOnly(native(path))) return false;
        return vn_DeleteFile(path);
    } catch (...) {
        return false;
    }
}

}  // namespace ostrand
