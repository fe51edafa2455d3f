// A window that holds the rest of the program while it is open (a box, the
// waiting notice, a screen shown modally, a dialog Qt makes for the
// program such as the printer dialog) never stays out of sight while the
// windows it holds stay on the screen: a window manager may minimise it
// all the same, whatever buttons it asked for, from its title bar, its
// menu, its keys or a taskbar, and the windows under it take no click or
// key while it is out of sight. The program put aside whole stays aside
// until the clerk brings it back, and no window of it takes the keyboard
// from another program on the way back.
#pragma once

namespace ostrand::ui {

// From now on:
// - a modal window minimised while a window of the program under it stays
//   on the screen comes back at once, over it, and has the keyboard only
//   where the program had it just before;
// - once every window at the bottom of the program (the main windows, or
//   the first modal window where none is shown) is minimised, the program
//   is put aside: its windows still on the screen are minimised with them,
//   whatever order they were minimised in;
// - a window of the program put aside brought back by the clerk (from a
//   taskbar, a pager or the window manager's list) brings the program back
//   whole, the last modal window in front, with the keyboard where the
//   program has it.
// Asking again changes nothing.
void keepModalWindowsInSight();

}  // namespace ostrand::ui
