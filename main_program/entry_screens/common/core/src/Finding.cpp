/*
 * Shows a finding to the user by setting its id and three parameters as the pending message, then
 * opening the message box.
 */
#include "entry/Finding.h"

#include "ostrand/Messages.h"

namespace ostrand::entry {

void reportFinding(const Finding& finding) {
    setPendingMessage(finding.msgId.c_str(), finding.paramX, finding.paramY, finding.paramZ);
    tz_DispMsgBox();
}

}  // namespace ostrand::entry
