// The box that tells the user that a job reached neither its printer nor
// its file, naming the printer or file and what the print system said; the
// print log then holds the print error. It also tells a printer's notice
// before its dialog (the print system does not answer).
#pragma once

namespace report_control {
class PrintFailure;
}

namespace ostrand {

void showPrintFailure(const report_control::PrintFailure& failure);

}  // namespace ostrand
