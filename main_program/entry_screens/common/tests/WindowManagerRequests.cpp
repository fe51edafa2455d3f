#include "WindowManagerRequests.h"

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
// Who asks, in the requests of the window manager specification: a pager or
// a taskbar, on the user's behalf.
constexpr uint32_t kAskedByTheUser = 2;
// _NET_WM_STATE's actions.
constexpr uint32_t kRemove = 0;
constexpr uint32_t kAdd = 1;
// _NET_MOVERESIZE_WINDOW's flags for a new width and height, and its source.
constexpr uint32_t kNewSize = (1U << 10) | (1U << 11) | (kAskedByTheUser << 12);

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Sends the client message `type` on `window` with `data` to the root
// window, where the window manager hears it.
void sendToWindowManager(xcb_connection_t* connection, xcb_window_t window, std::string_view type,
                         std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed(connection, type);
    int i = 0;
    for (const uint32_t value : data) message.data.data32[i++] = value;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The program's connection to the X server; null when it has none.
xcb_connection_t* programConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t xWindowOf(const QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

}  // namespace

bool askWindowManagerToClose(const QWidget& window) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "_NET_CLOSE_WINDOW",
                        {XCB_CURRENT_TIME, kAskedByTheUser});
    return true;
}

bool askWindowManagerToMinimise(const QWidget& window) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "WM_CHANGE_STATE", {kIconicState});
    return true;
}

bool askWindowManagerToHide(const QWidget& window) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "_NET_WM_STATE",
                        {kAdd, atomNamed(connection, "_NET_WM_STATE_HIDDEN"), 0, kAskedByTheUser});
    return true;
}

bool askWindowManagerToActivate(const QWidget& window) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    askWindowManagerToActivate(connection, xWindowOf(window));
    return true;
}

void askWindowManagerToActivate(xcb_connection_t* connection, xcb_window_t window) {
    sendToWindowManager(connection, window, "_NET_ACTIVE_WINDOW",
                        {kAskedByTheUser, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
}

bool askWindowManagerToMaximise(const QWidget& window, bool maximised) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(
        connection, xWindowOf(window), "_NET_WM_STATE",
        {maximised ? kAdd : kRemove, atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"),
         atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT"), kAskedByTheUser});
    return true;
}

bool askWindowManagerToResize(const QWidget& window, QSize size) {
    xcb_connection_t* connection = programConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "_NET_MOVERESIZE_WINDOW",
                        {kNewSize, 0, 0, static_cast<uint32_t>(size.width()),
                         static_cast<uint32_t>(size.height())});
    return true;
}

}  // namespace ostrand::test
