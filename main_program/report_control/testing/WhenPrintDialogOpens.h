// Answers the printer dialog that a call under test opens, from the
// dialog's own event loop. The program handles the events queued before
// the dialog opens, a timer due at once among them, so the dialog is
// looked for every few milliseconds until it is the modal window, on the
// screen with the keyboard.
#pragma once

#include <QTimer>
#include <functional>

class QPrintDialog;

namespace report_control::testing {

class WhenPrintDialogOpens {
  public:
    // Runs `answer` once on the dialog, while this lives.
    explicit WhenPrintDialogOpens(std::function<void(QPrintDialog&)> answer);

  private:
    QTimer timer_;
};

}  // namespace report_control::testing
