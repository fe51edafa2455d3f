// Test seams of the printer, beside the message box's: scripted answers of
// the printer dialog and of the printer's status, and a journal of what the
// printer did. Two environment variables serve runs without a window:
//   TZSYS_PRINT_PDF=<path>   every printer dialog is accepted with that PDF
//   TZSYS_PRINT_DUMP=<path>  each printed page's objects are written there
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report_control/PrintSystem.h"

namespace report_control::seam {

struct DialogAnswer {
    enum class Target {
        Cancel,   // the user cancels the dialog
        Pdf,      // a PDF file through QPdfWriter
        Printer,  // a queue of the print system, by name
    };
    DialogAnswer() = default;
    DialogAnswer(Target target, std::string path, std::string printerName = {},
                 std::vector<JobOption> options = {})
        : target(target),
          path(std::move(path)),
          printerName(std::move(printerName)),
          options(std::move(options)) {}

    Target target = Target::Cancel;
    std::string path;  // UTF-8 file path for Pdf
    std::string printerName;
    std::vector<JobOption> options;  // what the dialog set for a Printer job
    // The pages a PDF file holds, 1-based, both included; 0 leaves that end
    // open.
    int32_t firstPage = 0;
    int32_t lastPage = 0;
};

// While scripting is on, every dialog takes the next answer (none left:
// cancel) and is never shown.
void setScripted(bool on);
bool scripted();
void scriptDialog(std::vector<DialogAnswer> answers);
// Runs `act` once while the next scripted dialog is open, before it
// answers: what others do while the user chooses.
void whileNextDialogOpen(std::function<void()> act);
// The status answers "cancelled" at the check before page k (1-based) of the
// next job; 0 never.
void scriptCancelBeforePage(int32_t page);

// What the printers did, one line an event ("dialog pdf <path>", "dialog
// printer <name>", "dialog cancel", "open <job name>", "status 4096", "page
// 1", "close print", "close discard", "job <id> <queue>").
const std::vector<std::string>& journal();
void clearJournal();

// Taken by the printer (internal).
// The answer of the next dialog; false when the dialog is to be shown.
bool nextDialogAnswer(DialogAnswer& answer);
// The scripted cancel page of a job being opened (then reset to 0).
int32_t takeCancelPage();
void record(std::string event);

}  // namespace report_control::seam
