// The print run that every report kind shares: the begin step, the layout
// loaded through the report control, the list file read and checked before
// the printer dialog, the pages (one filled before the dialog, or many
// after it), the end
// step and the print log block. Texts are code page 932.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "printing/PrintFill.h"
#include "printing/PrintKindTable.h"

class QWidget;

namespace report_control {
class Printer;
class ReportControl;
}  // namespace report_control

namespace ostrand {

class PrintWindow;

// Result codes of a run and its steps.
namespace print_result {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t CountFailed = 4;  // the list file's lines could not be counted
inline constexpr int32_t ListContent = 5;  // wrong list content, or a failure filling or printing
inline constexpr int32_t SetupFailed = 6;  // the begin step failed
inline constexpr int32_t PrintFailed = 7;  // printing failed
inline constexpr int32_t EndFailed = 8;    // the end step failed
inline constexpr int32_t FileIo = -2;      // the print log, layout or list file (FileName)
inline constexpr int32_t Cancelled = -3;   // cancelled in the dialog or while printing
}  // namespace print_result

// The one print run in progress.
struct PrintRunState {
    PrintRunState();
    ~PrintRunState();

    std::string ReportName;
    std::string ExecDate;
    std::string StartTime, EndTime;
    int64_t PrintCount = 0;  // pages printed
    std::string FileName;
    int32_t ResultCode = 0;
    int32_t LogFile = 0;  // channel of the open print log; 0 none
    std::unique_ptr<report_control::Printer> PrinterObject;
    // The hidden print window holding the report control, from the begin
    // step to the end step; never shown.
    std::unique_ptr<PrintWindow> Window;
};

PrintRunState& printRunState();

// The print log: the LOG folder and [LOG]LIST_PRINT_LOG.
std::string printLogPath();

bool tz_PrintBegin(const std::string& runName, int32_t& code);
// The printer steps of single-page and many-page runs.
bool tz_PrintOnePage(QWidget* window, report_control::ReportControl& control,
                     report_control::LoadedReport& report, int32_t& code);
bool tz_PrintOpenPrinter(QWidget* window, report_control::ReportControl& control,
                         report_control::LoadedReport& report, int32_t& code);
bool tz_PrintEnd(int32_t& code);
bool tz_PrintLogWrite();

// The common run of a kind with its fill: true only for result 0. Every
// failure once the printer is open discards the job, and the report is
// released on every path.
bool runPrintProcedure(const PrintKindInfo& kind, const PrintFill& fill, QWidget* window,
                       int32_t& result);

}  // namespace ostrand
