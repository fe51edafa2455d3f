// Requests to the X window manager, sent as a taskbar or a pager sends them
// (EWMH): a client message to the root window, where the window manager
// hears it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ostrand::ui {

// The program's connection to the X server; null where the program runs on
// another window system, or on none.
xcb_connection_t* xConnection();

// The atom of that name; XCB_ATOM_NONE when the X server does not answer.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name);

// Sends the request `type` about `window` with `data` to the window manager.
void sendToWindowManager(xcb_connection_t* connection, xcb_window_t window, std::string_view type,
                         std::initializer_list<uint32_t> data);

}  // namespace ostrand::ui
