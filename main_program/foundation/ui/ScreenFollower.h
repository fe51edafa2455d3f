// A window of the program follows the screen it is on while it is open: a
// laptop taken from its monitor, a screen set to another size, a panel
// added or the window dragged to another monitor leave no window partly
// beyond the reach of mouse and keyboard.
#pragma once

#include <functional>

class QWidget;

namespace ostrand::ui {

// From now on, whenever the window moves to another screen, its screen's
// available area (the screen less taskbars and panels) changes, or the
// window manager frames it so that it does not lie inside that area (as it
// frames it each time the program shows it, or anew), runs the window's
// fit. The fit given replaces the one the window followed with; without
// one, a window that does not yet follow is kept inside the area
// (keepOnScreen, which sizes down a window that can be resized), and one
// that does keeps its own fit. A window has a single follower however
// often it is asked for; it may be asked for before the window is made. A
// window the window manager has maximised, or shows on the whole screen,
// is left to it.
void followScreen(QWidget& window, std::function<void()> fit = {});

// From now on every window the program shows follows its screen as it is
// shown (followScreen): its boxes, the waiting notice and the dialogs Qt
// makes for it, such as the printer dialog and those opened from it, as
// well as its screens. Popups, menus and tool tips, which Qt places anew
// each time they open, do not. The window manager is asked at once how it
// frames each kind of window (askWindowManagerForFrames). Asking again
// changes nothing.
void followScreenWithEveryWindow();

}  // namespace ostrand::ui
