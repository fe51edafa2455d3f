// The one entry every screen prints through. The printing library
// registers its dispatcher at start-up; screens only write their list file
// and call tz_PrintReport, so they never depend on the printing code.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ostrand/PrintKinds.h"

class QWidget;

namespace ostrand {

using PrintReportHandler = std::function<bool(PrintKind kind, QWidget* window)>;

// Installs the dispatcher; an empty handler removes it.
void setPrintReportHandler(PrintReportHandler handler);

// Prints the list file of the report kind, owned by `window`. Without a
// dispatcher it shows B0900, prints nothing and gives false.
bool tz_PrintReport(PrintKind kind, QWidget* window);

// Test seam: while it lives, every print request is recorded in place of
// the dispatcher, with the bytes its list file held at the call.
class PrintRecorder {
  public:
    struct Call {
        PrintKind kind = PrintKind::InsurerForm;
        QPointer<QWidget> window;
        std::string listBytes;  // empty when the file could not be read
    };

    PrintRecorder();
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    const std::vector<Call>& calls() const { return calls_; }

  private:
    std::vector<Call> calls_;
};

}  // namespace ostrand
