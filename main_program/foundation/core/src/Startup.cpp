/*
 * Brings the program from nothing to a usable state and logs its start and end. tz_Startup resets
 * the state, finds the settings file beside the program, derives the install root, writes the
 * Start line, and only then checks versions, loads data and recovers leftovers. The Start line
 * divides two ways of failing: before it the user sees a fixed box, after it a Cancel line goes to
 * the log.
 */
#include "ostrand/Startup.h"

#include "Brn_Log.h"
#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/VersionReport.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

bool writeStartLine(int32_t status, const char8_t* suffix) {
    const ProgramState& s = state();
    return vn_BNL_SysLog(sysLogPath(), status, "0", s.SystemShortName + sjis(suffix));
}

// Steps up to the first settings; false (or a run-time error) ends start-up
// with the fixed failure box.
bool readFirstSettings(const std::string& programFolder) {
    ProgramState& s = state();
    const std::optional<std::string> folder = platform::utf8ToCp932(programFolder);
    if (!folder) return false;
    // Must be set before the reads below, which take the file's path from the state.
    s.IniFilePath = platform::joinPath(*folder, "TZ_HF.ini");
    std::string bin;
    if (!vn_GetIni(s.IniFilePath, "DIR", "BIN", bin)) return false;
    s.Settings.set("BIN", bin);
    const std::optional<std::string> root = installRootOf(*folder, bin);
    if (!root) throw RuntimeError(rterr::InvalidCall);
    s.InstallRoot = *root;
    return tz_GetSysIni();
}

}  // namespace

std::optional<std::string> installRootOf(const std::string& programFolder,
                                         const std::string& binValue) {
    std::string value = platform::toSlashes(binValue);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // An empty value would match at every position and "/" at every separator, so neither can mark
    // the root.
    if (value.empty() || value == "/") return std::nullopt;
    // With "/opt/binary/bin" and "/bin", the match at 4 is refused because "a" follows it; the one
    // at 11 ends the path, and the root is "/opt/binary".
    for (std::size_t at = programFolder.find(value); at != std::string::npos;
         at = programFolder.find(value, at + 1)) {
        const std::size_t end = at + value.size();
        // A value with its own leading slash starts a component by itself; otherwise the match
        // must open the path or follow a slash.
        const bool startsComponent =
            value.front() == '/' || at == 0 || programFolder[at - 1] == '/';
        const bool endsComponent = end == programFolder.size() || programFolder[end] == '/';
        if (startsComponent && endsComponent) return programFolder.substr(0, at);
    }
    return std::nullopt;
}

StartupOutcome tz_Startup(const std::string& programFolder) {
    resetState();
    bool started = false;
    try {
        // A log that cannot take the Start line cannot take a Cancel line
        // either: that failure, too, shows the fixed box.
        if (!readFirstSettings(programFolder) || !writeStartLine(SysLogStatus::Start, u8" 起動"))
            throw RuntimeError(rterr::InvalidCall);
        // From here on the handler below writes to the log instead of showing the box.
        started = true;
        if (!writeVersionReport() || !tz_ChkVersion() || !tz_GetData())
            throw RuntimeError(rterr::InvalidCall);
        recoverEveryStoreLeftover();
        makeBinCurrent();
        return StartupOutcome::Ready;
    } catch (...) {
        if (!started) {
            showStartupFailureBox();
            return StartupOutcome::FailedBeforeStart;
        }
        // The result is ignored: start-up has failed whether or not this line can be written.
        writeStartLine(SysLogStatus::Cancel, u8" 強制終了(Main)");
        return StartupOutcome::FailedAfterStart;
    }
}

void showStartupFailureBox() {
    msgbox::show(state().PG_NAME,
                 sjis(u8"初期情報取得は失敗しました｡") + "\r" + sjis(u8"処理を終了します。"),
                 msgbox::Critical | msgbox::Ok);
}

void logProgramEnd() {
    ProgramState& s = state();
    s.MsgId = "B0040";
    s.MsgParamX = s.SystemShortName;
    s.MsgParamY.clear();
    s.MsgParamZ.clear();
    tz_SystemLog(SysLogStatus::End);
}

}  // namespace ostrand
