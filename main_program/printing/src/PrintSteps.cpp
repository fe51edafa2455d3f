// The begin, printer and end steps of a print run.
#include <algorithm>
#include <cstdio>

#include "PrintFailureBox.h"
#include "PrintTime.h"
#include "PrintWindow.h"
#include "ostrand/FileUtil.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "printing/PrintRun.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"

namespace ostrand {

namespace {

// Throws when the clock gives no local time, so callers need no check of their own; tz_PrintBegin
// turns the throw into SetupFailed.
std::tm now() {
    const auto t = platform::localNow();
    if (!t) throw RuntimeError(rterr::InvalidCall);
    return *t;
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "gggee年mm月dd日(w)": the era of today from the system's era calendar
// table, which must hold it.
std::string execDate(const std::tm& t) {
    const ProgramState& s = state();
    char today[48];
    // Year first and zero-padded, so comparing the texts compares the dates.
    std::snprintf(today, sizeof today, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    // A column is a fixed-width byte range that may end early at a NUL and be padded with blanks.
    const auto field = [](const CalInfoRow& row, BntSlot slot) {
        return trimBlanks(
            beforeNul(row.data() + slot.offset, static_cast<std::size_t>(slot.width)));
    };
    // A count below zero or above the table's size is brought into range before it bounds the
    // loop.
    const std::size_t rows = static_cast<std::size_t>(std::clamp<int32_t>(
        s.CalInfoTable.count, 0, static_cast<int32_t>(s.CalInfoTable.rows.size())));
    for (std::size_t i = 0; i < rows; ++i) {
        const CalInfoRow& row = s.CalInfoTable.rows[i];
        // Both end days belong to the era, and the first row that holds today wins.
        if (field(row, CalInfoRec::StartDate) > today || field(row, CalInfoRec::EndDate) < today)
            continue;
        // With base year 2018, the year 2026 gives 8, shown as 08. A base year that is no number
        // makes std::stoi throw.
        const int eraYear = t.tm_year + 1900 - std::stoi(field(row, CalInfoRec::BaseYear));
        // tm_wday counts from Sunday as 0, so Monday 20 April 2026 takes index 1, 月.
        static constexpr std::u8string_view kWeekdays[] = {u8"日", u8"月", u8"火", u8"水",
                                                           u8"木", u8"金", u8"土"};
        return field(row, CalInfoRec::EraName) + twoDigits(eraYear) + sjis(u8"年") +
               twoDigits(t.tm_mon + 1) + sjis(u8"月") + twoDigits(t.tm_mday) + sjis(u8"日(") +
               sjis(kWeekdays[t.tm_wday % 7]) + ")";
    }
    // No era covers today; tz_PrintBegin reports this as SetupFailed.
    throw RuntimeError(rterr::InvalidCall, sjis(u8"今日の年号がありません"));
}

// The PDF the printer dialog offers first: the job name and today's date
// in the OUT_DATA folder.
void suggestPdf(report_control::Printer& printer, const report_control::LoadedReport& report) {
    // If no native path can be made, the suggestion goes out with an empty folder.
    const std::string folder = platform::nativePath(state().Settings["OUT_DATA"]).value_or("");
    const std::tm t = now();
    char date[48];
    std::snprintf(date, sizeof date, "_%04d%02d%02d.pdf", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday);
    // On 20 April 2026 the title is followed by _20260420.pdf.
    printer.setSuggestedPdf(QString::fromStdString(folder),
                            report.title() + QString::fromLatin1(date));
}

}  // namespace

// Defined here, where PrintWindow and Printer are complete types, as the smart pointers in the
// state need for deleting them.
PrintRunState::PrintRunState() = default;
PrintRunState::~PrintRunState() = default;

// The one state shared by the begin, page, end and log steps, so two runs must not overlap.
PrintRunState& printRunState() {
    static PrintRunState s;
    return s;
}

std::string nowTime() {
    const std::tm t = now();
    return twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec);
}

std::string printLogPath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["LOG"], "\\" + s.Settings["LIST_PRINT_LOG"]);
}

bool tz_PrintBegin(const std::string& runName, int32_t& code) {
    PrintRunState& st = printRunState();
    code = print_result::SetupFailed;
    try {
        // Made first, since runPrintProcedure takes the report control from it to load the layout.
        st.Window = std::make_unique<PrintWindow>();
        st.ReportName = runName;
        const std::tm t = now();
        st.ExecDate = execDate(t);
        st.StartTime = nowTime();
        st.EndTime.clear();
        st.FileName.clear();
        st.ResultCode = 0;
        st.PrintCount = 0;
        // Cleared before the open, because tz_PrintLogWrite takes zero as no open log.
        st.LogFile = 0;
        const std::string path = printLogPath();
        if (vn_FileOpen(path, st.LogFile, "2")) {
            code = print_result::Ok;
            return true;
        }
        st.FileName = path;
        code = print_result::FileIo;
        return false;
    } catch (...) {
        code = print_result::SetupFailed;
        return false;
    }
}

// Keeps its printer local, unlike the many-page run, because dialog, page and close all happen in
// this one call. When it returns false, code tells why.
bool tz_PrintOnePage(QWidget* window, report_control::ReportControl& control,
                     report_control::LoadedReport& report, int32_t& code) {
    try {
        // Released (an open job discarded) on every way out.
        const std::unique_ptr<report_control::Printer> printer = control.createPrinter();
        suggestPdf(*printer, report);
        if (!printer->showDialog(window)) {
            code = print_result::Cancelled;
            return false;
        }
        printer->setJobName(report.title());
        // Set before openPrinter, which brings the cancel box up.
        printer->setCancelDialog(true);
        printer->openPrinter(window);
        // Checked before the page is sent; closePrinter(false) gives the job up,
        // closePrinter(true) below completes it.
        if (printer->status() == report_control::kPrinterStatusCancel) {
            printer->closePrinter(false);
            code = print_result::Cancelled;
            return false;
        }
        printer->reportPrint(report);
        printer->closePrinter(true);
        code = print_result::Ok;
        return true;
    } catch (const report_control::PrintFailure& failure) {
        // Told here and not rethrown, so runPrintProcedure does not show a second box.
        showPrintFailure(failure);
        code = print_result::PrintFailed;
        return false;
    } catch (...) {
        code = print_result::PrintFailed;
        return false;
    }
}

// Leaves the opened printer in the shared state for runManyPages to print on; after a cancel or
// failure here it stays there until tz_PrintEnd releases it.
bool tz_PrintOpenPrinter(QWidget* window, report_control::ReportControl& control,
                         report_control::LoadedReport& report, int32_t& code) {
    PrintRunState& st = printRunState();
    try {
        st.PrinterObject = control.createPrinter();
        suggestPdf(*st.PrinterObject, report);
        if (!st.PrinterObject->showDialog(window)) {
            code = print_result::Cancelled;
            return false;
        }
        st.PrinterObject->setJobName(report.title());
        st.PrinterObject->openPrinter(window);
        code = print_result::Ok;
        return true;
    } catch (const report_control::PrintFailure& failure) {
        // A queue chosen while the print system does not answer.
        showPrintFailure(failure);
        code = print_result::PrintFailed;
        return false;
    } catch (...) {
        code = print_result::Cancelled;
        return false;
    }
}

// May be called again after a failure, as runPrintProcedure does: resetting an empty pointer does
// nothing.
bool tz_PrintEnd(int32_t& code) {
    PrintRunState& st = printRunState();
    try {
        // A job still open here ended in a failure: releasing it discards it.
        st.PrinterObject.reset();
        // Goes after the printer, which came from this window's report control.
        st.Window.reset();
        code = print_result::Ok;
        return true;
    } catch (...) {
        code = print_result::EndFailed;
        return false;
    }
}

}  // namespace ostrand
