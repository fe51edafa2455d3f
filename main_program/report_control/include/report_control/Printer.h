// The printer object of the report control: the printer dialog, the job
// name, the cancel dialog, the job on the chosen printer or PDF file, its
// status, one page per call of the report's current contents, and the end
// of the job (printed or discarded). A discarded job leaves no file and
// sends nothing; so does a job closed without a page.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "report_control/ReportControl.h"

class QWidget;

namespace report_control {

struct PrintJob;

// The status the printer answers once the user cancelled.
inline constexpr int32_t kPrinterStatusCancel = 4096;

class Printer {
  public:
    explicit Printer(FailureNotice notice = {});
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The PDF file the dialog offers first: `fileName` in `folder`, unless
    // the user chose another folder earlier in this run of the program.
    void setSuggestedPdf(const QString& folder, const QString& fileName);
    // The printer dialog, owned by `owner`: false when the user cancels.
    // The print system is asked first whether it answers; when it does not,
    // the notice says so and the dialog offers the PDF file only. It is
    // asked again before the dialog looks up a queue the user picks, or
    // its properties: without an answer the notice says so and the list
    // offers the PDF file only. At 印刷 with a queue chosen it is asked once
    // more, and a silence then raises PrintFailure. Escape or キャンセル
    // pressed while it is asked cancels; Escape pressed from the print's
    // start (PrintStartWatch) until the dialog or the notice is on the
    // screen with the keyboard cancels with neither. A queue is chosen by
    // the name the dialog shows.
    bool showDialog(QWidget* owner);
    void setJobName(const QString& name);
    void setCancelDialog(bool show);
    // Starts the job on what the dialog chose.
    void openPrinter(QWidget* owner);
    int32_t status();
    // Prints the report's current contents as one page.
    void reportPrint(LoadedReport& report);
    // True prints the job, false discards it. A job whose chosen pages all
    // lie past its last page writes no file, sends nothing and raises
    // PrintFailure.
    void closePrinter(bool print);

  private:
    FailureNotice notice_;
    std::unique_ptr<PrintJob> job_;
};

}  // namespace report_control
