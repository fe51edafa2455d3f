// Qt's printer dialog held to the print system's probe. Qt's print support
// asks the print system through libcups's default connection, a minute a
// request on the window's thread, whenever a queue is picked in the list
// (another queue, or a queue after the PDF file), at プロパティ and at 印刷
// with a queue chosen; a print system that stopped answering while the
// user read the dialog would hold the window as long. Before each of these
// the dialog asks it once on a bounded connection of its own. Without an
// answer Qt's lookups find no queue at once from then on, and: at a pick
// or at プロパティ the user is told and the list offers the PDF file only;
// at 印刷 the dialog closes choosing nothing. The PDF file asks nothing.
// What the user pressed while the dialog asked reaches the dialog first:
// Escape or キャンセル then closes it as cancelled, and a step whose choice
// changed meanwhile goes no further. Before the dialog opens the print
// system is asked once, while the print's start is watched
// (PrintStartWatch).
#pragma once

#include <QPrintDialog>
#include <optional>

#include "report_control/ReportControl.h"

class QComboBox;

namespace report_control {

// Asks the print system whether it answers, as a queue is chosen: nothing
// when it does, else the failure of the job.
std::optional<PrintFailure> unansweredAtChoice();

// Delivers the input the window system queued while this thread waited
// (on the print system, or on Qt's print support building the dialog),
// before anything opens over the window it was sent to.
void deliverQueuedInput();

class BoundedPrintDialog : public QPrintDialog {
  public:
    // `notice` tells the user of a print system silent at a pick.
    BoundedPrintDialog(QPrinter* printer, QWidget* owner, FailureNotice notice);

    void accept() override;
    // Why 印刷 chose nothing: the print system did not answer.
    const std::optional<PrintFailure>& unanswered() const { return unanswered_; }
    // The queue the list shows chosen; empty for the PDF file.
    QString chosenQueue() const;

  private:
    // What asking the print system before a step came to.
    struct Asked {
        bool goesOn = false;  // the dialog is open on the choice it was asked for
        std::optional<PrintFailure> unanswered;
    };

    bool pdfAt(int index) const;
    // Asks the print system before Qt does for a step on the choice the
    // list shows, then hands the dialog what the user pressed meanwhile,
    // before anything opens over it and takes that input from it.
    Asked askBeforeStep();
    // Asks before Qt's step on a queue: true when the step goes on; without
    // an answer the user is told and the list offers the PDF file only.
    bool answersForQueue();

    FailureNotice notice_;
    // Qt's upper half of the dialog, whose slots ask the print system.
    QWidget* selection_ = nullptr;
    QComboBox* printers_ = nullptr;
    bool askingForProperties_ = false;
    std::optional<PrintFailure> unanswered_;
};

}  // namespace report_control
