// Requests to the window manager through the X server, as a taskbar, a
// pager or a title bar's menu sends them on the user's behalf, for the
// round tools that run under Xvfb with openbox.
#pragma once

#include <xcb/xcb.h>

#include <QSize>

class QWidget;

namespace ostrand::test {

// Asks the window manager to close `window` (_NET_CLOSE_WINDOW); false when
// the program is not on an X server.
bool askWindowManagerToClose(const QWidget& window);

// Asks the window manager to minimise `window` (WM_CHANGE_STATE to the
// iconic state, as xdotool's windowminimize does); false when the program
// is not on an X server.
bool askWindowManagerToMinimise(const QWidget& window);

// Asks the window manager to hide `window` (_NET_WM_STATE_HIDDEN added, as
// `wmctrl -b add,hidden` does); false when the program is not on an X
// server.
bool askWindowManagerToHide(const QWidget& window);

// Asks the window manager to make `window` the active one, brought back if
// minimised, as a click on its taskbar entry does (_NET_ACTIVE_WINDOW);
// false when the program is not on an X server.
bool askWindowManagerToActivate(const QWidget& window);
// The same for a window of another X client, through its connection.
void askWindowManagerToActivate(xcb_connection_t* connection, xcb_window_t window);

// Asks the window manager to maximise `window`, or to restore it from its
// maximised state (_NET_WM_STATE, both ways at once, as a title bar's
// maximise button does); false when the program is not on an X server.
bool askWindowManagerToMaximise(const QWidget& window, bool maximised);

// Asks the window manager to size `window` to `size` in device pixels
// where it stands (_NET_MOVERESIZE_WINDOW, as a pager asks); false when
// the program is not on an X server.
bool askWindowManagerToResize(const QWidget& window, QSize size);

}  // namespace ostrand::test
