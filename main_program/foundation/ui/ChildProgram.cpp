/*
 * Starts a child process directly, without a shell, then polls for its end while handling window
 * events, so the call returns only when the child is done but the windows go on working.
 * tz_RunDataRead builds on tz_StartExe, taking program and folder from the settings and judging
 * the exit code. Messages go through the shared program state: its MsgId and parameters are filled
 * in before tz_DispMsgBox is called. Run-time errors in starting or waiting are reported and
 * become false.
 */
#include "ui/ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <chrono>
#include <thread>

#include "ostrand/Configuration.h"
#include "ostrand/FileUtil.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "ui/LogViewer.h"

extern char** environ;

namespace ostrand::ui {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::string nativeOrRaise(const std::string& cp932Path) {
    // A path that cannot be converted raises an error here. One that matches nothing existing is
    // passed on as converted, so the system call that uses it fails with its own error.
    const std::optional<std::string> n = platform::nativePath(cp932Path);
    if (!n) throw RuntimeError(rterr::BadFileNameOrNumber);
    return platform::resolveExisting(*n).value_or(*n);
}

// Starts the child; raises the run-time error of a failed start.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& workingFolder) {
    const std::string path = nativeOrRaise(program);
    std::vector<std::string> argv{path};
    for (const std::string& a : arguments) {
        const std::optional<std::string> utf8 = platform::cp932ToUtf8(a);
        if (!utf8) throw RuntimeError(rterr::InvalidCall);
        argv.push_back(*utf8);
    }
    std::vector<char*> args;
    // The pointers lead into the strings of `argv`, so that vector must be complete first: a later
    // push_back could move the strings. The list has to end with a null pointer.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, nativeOrRaise(workingFolder).c_str());
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
    if (err != 0) raiseErrno(err);
    return pid;
}

}  // namespace

bool tz_StartExe(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder, int32_t& exitCode) {
    exitCode = 0;
    if (trimBlanks(program).empty() || arguments.empty()) return false;
    try {
        const pid_t pid = spawn(program, arguments, workingFolder);
        int status = 0;
        for (;;) {
            // WNOHANG makes waitpid return 0 while the child runs; a blocking wait would freeze
            // the windows. A wait interrupted by a signal is simply tried again.
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (done < 0 && errno != EINTR) raiseErrno(errno);
            std::this_thread::sleep_for(kPollInterval);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        // A child that calls exit(3) gives 3; one killed by signal 9 gives 137.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    } catch (...) {
        // Reported without a step text, which the handler leaves silent.
        reportRuntimeError({"tz_StartExe", u8"EXEの起動", u8""}, currentRuntimeError());
        return false;
    }
}

bool tz_RunDataRead(const std::string& formKindDigit, const std::string& inputPath,
                    int32_t& exitCode) {
    ProgramState& s = state();
    const std::string& bin = s.Settings["BIN"];
    const std::string program = platform::joinPath(bin, "\\" + s.Settings["DATA_READ_HF_EXE"]);
    try {
        makeBinCurrent();
    } catch (...) {
        reportRuntimeError({"tz_StartExe", u8"EXEの起動", u8""}, currentRuntimeError());
        return false;
    }
    // A failed start has been dealt with inside tz_StartExe, so no message is added here.
    if (!tz_StartExe(program, {"1", formKindDigit, trimBlanks(inputPath)}, bin, exitCode))
        return false;
    if (exitCode <= 1) return true;
    s.MsgId = "B0080";
    s.MsgParamX = sjis(u8"データ受付処理");
    s.MsgParamY = s.Settings["DATA_READ_HF_EXE"];
    s.MsgParamZ = "RTN = " + std::to_string(exitCode);
    tz_DispMsgBox();
    return false;
}

bool tz_ChkLogFile(const std::string& logName, const std::string& process, QWidget* parent) {
    ProgramState& s = state();
    try {
        const std::string path = platform::joinPath(s.Settings["LOG"], "\\" + logName);
        std::string present;
        vn_ChkExistFile(path, present);
        // An answer other than "1" or "0" shows nothing and still counts as success.
        if (present == "1") {
            showLogFile(path, parent);
        } else if (present == "0") {
            s.MsgId = "B0080";
            s.MsgParamX = process;
            s.MsgParamY = "tz_ChkLogFile";
            s.MsgParamZ = "NOT FOUND = " + logName;
            tz_DispMsgBox();
        }
        return true;
    } catch (...) {
        reportRuntimeError({"tz_ChkLogFile", u8"ﾛｸﾞﾌｧｲﾙ表示", u8"実行結果ﾛｸﾞを表示"},
                           currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand::ui
