// The common run of a print procedure, in the two modes of the kinds:
// single-page kinds fill their one record before the printer dialog,
// many-page kinds take their whole list before the dialog and print page
// by page after it.
#include <vector>

#include "PrintFailureBox.h"
#include "PrintTime.h"
#include "PrintWindow.h"
#include "ostrand/FileUtil.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableWrappers.h"
#include "platform/Paths.h"
#include "printing/PrintRun.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"

namespace ostrand {

namespace {

using report_control::LoadedReport;

struct RunContext {
    const PrintKindInfo& kind;
    const PrintFill& fill;
    QWidget* window;
    std::string listPath;
    int32_t& result;
};

// The whole list file, or false with result -2 and the list named.
bool readList(RunContext& run, std::string& text) {
    run.result = print_result::FileIo;
    printRunState().FileName = run.listPath;
    return vn_ReadFile(run.listPath, text);
}

// Cuts the final line end; an empty text has none to cut.
bool cutFinalLineEnd(std::string& text) {
    if (text.size() < 2) return false;
    text.resize(text.size() - 2);
    return true;
}

bool runSinglePage(RunContext& run, LoadedReport& report) {
    PrintRunState& st = printRunState();
    report.clearData();  // failing, the layout is still the file at fault (-2)
    std::string text;
    if (!readList(run, text)) return false;
    run.result = print_result::ListContent;
    if (!cutFinalLineEnd(text) || text.size() != run.kind.recordBytes) return false;
    // With the result 5, a layout that loaded but lacks an object the fill
    // names, or holds it as another kind, ends the run as any failure while
    // filling does.
    run.fill({report, {text}, 1});
    int32_t code = 0;
    if (!tz_PrintOnePage(run.window, st.Window->control(), report, code)) {
        run.result = code;
        return false;
    }
    ++st.PrintCount;
    return true;
}

bool runManyPages(RunContext& run, LoadedReport& report) {
    PrintRunState& st = printRunState();
    // The list is counted, read and checked before the printer dialog: the
    // list file has one name for every copy of the program on the
    // installation, and one that prints the same kind while this user's
    // dialog is open replaces it with its own selection.
    int32_t lines = 0, rtn = 0;
    if (!vn_BNT_RecordGet(run.listPath, lines, rtn)) {
        run.result = print_result::CountFailed;
        st.FileName = run.listPath;
        return false;
    }
    std::string text;
    if (!readList(run, text)) return false;
    run.result = print_result::ListContent;
    if (run.kind.cutsFinalLineEnd && !cutFinalLineEnd(text)) return false;

    std::vector<std::string_view> records;
    std::string_view rest = text;
    while (records.size() < static_cast<std::size_t>(std::max(lines, 0))) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view piece = rest.substr(0, end);
        if (piece.size() != run.kind.recordBytes) return false;
        records.push_back(piece);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    if (records.size() < static_cast<std::size_t>(std::max(lines, 0))) return false;

    run.result = print_result::PrintFailed;
    int32_t code = 0;
    if (!tz_PrintOpenPrinter(run.window, st.Window->control(), report, code)) {
        run.result = code;
        return false;
    }
    // A failure while filling or printing the pages, the layout's lacking
    // objects included, is the list's (5).
    run.result = print_result::ListContent;
    const std::size_t perPage = run.kind.recordsPerPage();
    const auto pageCount = static_cast<int64_t>((records.size() + perPage - 1) / perPage);
    for (std::size_t first = 0; first < records.size(); first += perPage) {
        const std::size_t last = std::min(records.size(), first + perPage);
        report.clearData();
        run.fill(
            {report,
             std::vector<std::string_view>(records.begin() + static_cast<std::ptrdiff_t>(first),
                                           records.begin() + static_cast<std::ptrdiff_t>(last)),
             static_cast<int64_t>(first / perPage) + 1, pageCount});
        if (st.PrinterObject->status() == report_control::kPrinterStatusCancel) {
            st.PrinterObject->closePrinter(false);
            st.PrinterObject.reset();
            run.result = print_result::Cancelled;
            return false;
        }
        st.PrinterObject->reportPrint(report);
        ++st.PrintCount;
    }
    st.PrinterObject->closePrinter(true);
    st.PrinterObject.reset();
    return true;
}

}  // namespace

bool runPrintProcedure(const PrintKindInfo& kind, const PrintFill& fill, QWidget* window,
                       int32_t& result) {
    PrintRunState& st = printRunState();
    const ProgramState& s = state();
    const std::string layoutPath =
        platform::joinPath(s.Settings["WR"], "\\" + s.Settings[kind.layoutKey]);
    RunContext run{kind, fill, window, printListPath(kind.kind), result};
    bool printed = false;
    {
        std::unique_ptr<LoadedReport> report;
        try {
            int32_t code = 0;
            if (!tz_PrintBegin(sjis(kind.runName), code)) {
                result = code;
            } else {
                result = print_result::FileIo;
                st.FileName = layoutPath;
                report = st.Window->control().loadReport(layoutPath);
                printed =
                    kind.manyPages() ? runManyPages(run, *report) : runSinglePage(run, *report);
            }
        } catch (const report_control::PrintFailure& failure) {
            // Pages or a job that reached neither the printer nor the file
            // are a print error, whatever result was set last.
            showPrintFailure(failure);
            result = print_result::PrintFailed;
            printed = false;
        } catch (...) {
            // A run-time error keeps the result set last.
            printed = false;
        }
        // Each run lets go of its report, so the engine's table never fills.
    }
    int32_t code = 0;
    if (printed) {
        if (tz_PrintEnd(code)) {
            result = print_result::Ok;
            st.ResultCode = print_result::Ok;
            st.EndTime = nowTime();
            tz_PrintLogWrite();
            return true;
        }
        result = print_result::EndFailed;
    }
    st.ResultCode = result;
    try {
        st.EndTime = nowTime();
    } catch (...) {
        st.EndTime.clear();
    }
    tz_PrintEnd(code);
    tz_PrintLogWrite();
    return false;
}

}  // namespace ostrand
