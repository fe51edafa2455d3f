// A window that holds the rest of the program while it is open (a box, the
// waiting notice, a screen shown modally, a dialog Qt makes for the
// program such as the printer dialog) never stays out of sight: a window
// manager may minimise it all the same, whatever buttons it asked for,
// from its title bar, its menu or its keys, or with the window under it;
// with no taskbar nothing would bring it back, and the window under it
// takes no click or key while it is open.
#pragma once

namespace ostrand::ui {

// From now on a modal window of the program minimised while it is open
// comes back at once, shown as it was and active. Asking again changes
// nothing.
void keepModalWindowsInSight();

}  // namespace ostrand::ui
