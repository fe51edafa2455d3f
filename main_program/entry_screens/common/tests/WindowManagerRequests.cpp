#include "WindowManagerRequests.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace ostrand::test {
namespace {

// The state WM_CHANGE_STATE asks for to minimise a window (ICCCM's
// IconicState).
constexpr uint32_t kIconicState = 3;

// Sends the client message `type` on `window` with `data` to the root
// window, where the window manager hears it.
bool sendToWindowManager(const QWidget& window, std::string_view type,
                         std::initializer_list<uint32_t> data) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(type.size()), type.data()),
            nullptr),
        &std::free);
    if (!atom) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom->atom;
    int i = 0;
    for (const uint32_t value : data) message.data.data32[i++] = value;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

}  // namespace

bool askWindowManagerToClose(const QWidget& window) {
    // Asked by a pager or taskbar, on the user's behalf.
    return sendToWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
}

bool askWindowManagerToMinimise(const QWidget& window) {
    return sendToWindowManager(window, "WM_CHANGE_STATE", {kIconicState});
}

}  // namespace ostrand::test
