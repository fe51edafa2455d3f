#include "PrintFailureBox.h"

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"
#include "report_control/ReportControl.h"

namespace ostrand {

void showPrintFailure(const report_control::PrintFailure& failure) {
    // The print system's words may hold what code page 932 lacks: the box
    // then says what it can.
    const std::string text = platform::utf8ToCp932(failure.userText())
                                 .value_or(platform::utf8ToCp932(failure.what()).value_or(""));
    msgbox::show(state().PG_NAME, text, msgbox::Exclamation);
}

}  // namespace ostrand
