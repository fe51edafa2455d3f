// The print dispatcher behind the foundation's tz_PrintReport: it removes
// the print log of the previous run, logs the start, runs the kind's print
// procedure, logs its result and shows the print log.
#pragma once

#include "ostrand/PrintKinds.h"

class QWidget;

namespace ostrand {

// The dispatcher itself (what tz_PrintReport forwards to).
bool printReportDispatch(PrintKind kind, QWidget* window);

// Registers the dispatcher behind tz_PrintReport (once, at start-up).
void registerPrinting();

}  // namespace ostrand
