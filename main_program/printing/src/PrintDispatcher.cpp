/*
 * Runs one print request from start to finish: it removes the old print log, writes a start line
 * to the system log, runs the kind's print procedure and logs the outcome, then hands the print
 * log on for showing. The kind's table entry supplies the names, and its registered fill is the
 * code that puts records on a page. The result code comes back by reference, and logResult turns
 * it into the closing line. Requests arrive through the handler that registerPrinting sets, so
 * that call must come first.
 */
#include "printing/PrintDispatcher.h"

#include "ostrand/FileOps.h"
#include "ostrand/FileUtil.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "printing/PrintKindTable.h"
#include "printing/PrintRun.h"
#include "report_control/PrintStartWatch.h"
#include "ui/ChildProgram.h"
#include "ui/PrintSeam.h"
#include "ui/WaitCursor.h"

namespace ostrand {

namespace {

constexpr int32_t kStatusUnsuccessful = 2, kStatusStart = 4, kStatusEnd = 5, kStatusCancel = 6;

// The system log line of a run's result.
void logResult(int32_t result, const std::string& process, const std::string& procedure) {
    const std::string code = sjis(u8"ﾘﾀｰﾝｺｰﾄﾞ:") + std::to_string(result);
    switch (result) {
        case print_result::Ok:
            setPendingMessage("B0060", process, procedure, "");
            tz_SystemLog(kStatusEnd);
            return;
        case print_result::EndFailed:  // printed; only the print window stayed
            setPendingMessage("B0060", process, procedure, code);
            tz_SystemLog(kStatusEnd);
            return;
        case print_result::Cancelled:
            setPendingMessage("B0080", process, procedure, "");
            tz_SystemLog(kStatusCancel);
            return;
        // The failures carry their code: result 5 gives ﾘﾀｰﾝｺｰﾄﾞ:5 in the message.
        default:
            setPendingMessage("B0080", process, procedure, code);
            tz_SystemLog(kStatusUnsuccessful);
            return;
    }
}

}  // namespace

// True means the run was carried through to its log, even if it failed or was cancelled; false
// means the old log could not be deleted or an exception ended the run.
bool printReportDispatch(PrintKind kind, QWidget* window) {
    ui::WaitCursor wait;
    ProgramState& s = state();
    const PrintKindInfo& info = printKindInfo(kind);
    const std::string logName = sjis(info.logName);
    const std::string process = logName + sjis(u8"出力処理");
    const std::string procedure(info.procedure);
    try {
        const std::string logPath = printLogPath();
        std::string present;
        vn_ChkExistFile(logPath, present);
        // Comes before the start line, so a run refused here has no start line to close.
        if (present == "1" && !tz_DelFile(logPath)) {
            setPendingMessage("B0900",
                              sjis(u8"ログファイルが読み取り専用になってます。") + "\r" +
                                  sjis(u8"読み取り専用のチェックをはずして下さい。") + "\r" +
                                  sjis(u8"（") + logPath + sjis(u8"）"),
                              "", "");
            tz_DispMsgBox();
            return false;
        }
        setPendingMessage("B0050", process, procedure, "");
        tz_SystemLog(kStatusStart);
        // A kind whose printout has no fill yet cannot run: it is reported
        // as the run-time error it is, before any dialog or page.
        const PrintFillEntry* fill = printFill(kind);
        // Thrown after the start line, so the handler below closes it with an unsuccessful line.
        if (!fill) throw RuntimeError(rterr::InvalidCall);
        int32_t result = 0;
        {
            // Until its printer dialog is up, what the user presses is the
            // print's; the log shown after it is not.
            const report_control::PrintStartWatch watch;
            // The returned bool is not needed: result tells success, cancel and the failures
            // apart.
            runPrintProcedure(info, fill->fill, window, result);
        }
        logResult(result, process, procedure);
        ui::tz_ChkLogFile(s.Settings["LIST_PRINT_LOG"], logName + sjis(u8"出力"), window);
        return true;
    } catch (...) {
        // catch (...) names no object, so the error is fetched while it is still being handled.
        const RuntimeErrorInfo error = currentRuntimeError();
        vn_SysErr(s.PG_NAME, sysLogPath(), "tz_PrintReport", logName + sjis(u8"印刷"),
                  sjis(u8"ﾘｽﾄ印刷中にｴﾗｰ"), error.number, error.description);
        setPendingMessage("B0080", process, procedure, "");
        tz_SystemLog(kStatusUnsuccessful);
        return false;
    }
}

void registerPrinting() { setPrintReportHandler(&printReportDispatch); }

}  // namespace ostrand
