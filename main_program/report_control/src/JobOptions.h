// The job options of what the user set in the printer dialog, named as the
// print system takes them.
#pragma once

#include <vector>

#include "report_control/PrintSystem.h"

class QPrinter;

namespace report_control {

// Copies, collation, page range, colour, sides, page order, paper and
// orientation, then the options the dialog gathered for the print system
// (page set, pages per sheet, job options and the queue's own properties),
// which take precedence.
std::vector<JobOption> jobOptions(QPrinter& printer);

}  // namespace report_control
