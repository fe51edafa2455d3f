// The controls an entry screen shows by its work mode on first display:
// no delete when entering or correcting, neither save nor check and no
// undo when deleting or inquiring, and the paging controls, on the screens
// that page, outside new mode.
#pragma once

#include "ostrand/WorkMode.h"

#include "ui/ControlTable.h"

namespace ostrand::entry {

void showWorkModeControls(const ui::Controls& controls, WorkMode mode, bool paging);

}  // namespace ostrand::entry
