/*
 * Hands a message to tz_DispMsgBox through the shared program state, overwriting all four fields
 * so no earlier text remains.
 */
#include "ShowMessage.h"

#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"

namespace ostrand::nav {

void showMessage(std::string id, std::string x, std::string y, std::string z) {
    ProgramState& s = state();
    s.MsgId = std::move(id);
    s.MsgParamX = std::move(x);
    s.MsgParamY = std::move(y);
    s.MsgParamZ = std::move(z);
    tz_DispMsgBox();
}

}  // namespace ostrand::nav
