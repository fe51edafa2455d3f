// Requests to the window manager through the X server, as a taskbar, a
// pager or a title bar's menu sends them on the user's behalf, for the
// round tools that run under Xvfb with openbox.
#pragma once

class QWidget;

namespace ostrand::test {

// Asks the window manager to close `window` (_NET_CLOSE_WINDOW); false when
// the program is not on an X server.
bool askWindowManagerToClose(const QWidget& window);

// Asks the window manager to minimise `window` (WM_CHANGE_STATE to the
// iconic state); false when the program is not on an X server.
bool askWindowManagerToMinimise(const QWidget& window);

}  // namespace ostrand::test
