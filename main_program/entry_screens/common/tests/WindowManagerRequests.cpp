/*
 * Turns each request on a widget into a message name and up to five 32-bit data words for
 * sendToWindowManager. The widget calls first get the program's own X connection and return false,
 * with nothing sent, when there is none; the overload taking a connection and a window id makes no
 * such check. A true result says only that the request was handed over, not that the window
 * manager acted on it, so a caller waits for the effect itself, as the close rounds do with
 * qWaitFor.
 */
#include "WindowManagerRequests.h"

#include <QWidget>

#include "ui/WindowManagerMessage.h"

namespace ostrand::test {
namespace {

using ui::atomNamed;
using ui::sendToWindowManager;
using ui::xConnection;

// The state WM_CHANGE_STATE asks for to minimise a window (ICCCM's
// IconicState).
constexpr uint32_t kIconicState = 3;
// The source a window manager request names: a pager or a taskbar, asking
// on the user's behalf.
constexpr uint32_t kAskedByTheUser = 2;
// _NET_WM_STATE's actions.
constexpr uint32_t kRemove = 0;
constexpr uint32_t kAdd = 1;
// _NET_MOVERESIZE_WINDOW's flags for a new width and height, and its source.
constexpr uint32_t kNewSize = (1U << 10) | (1U << 11) | (kAskedByTheUser << 12);

// winId() gives the widget a native window if it has none yet.
xcb_window_t xWindowOf(const QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

}  // namespace

bool askWindowManagerToClose(const QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    // The time goes before the source here; _NET_ACTIVE_WINDOW takes them the other way round.
    sendToWindowManager(connection, xWindowOf(window), "_NET_CLOSE_WINDOW",
                        {XCB_CURRENT_TIME, kAskedByTheUser});
    return true;
}

bool askWindowManagerToMinimise(const QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "WM_CHANGE_STATE", {kIconicState});
    return true;
}

bool askWindowManagerToHide(const QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    sendToWindowManager(connection, xWindowOf(window), "_NET_WM_STATE",
                        {kAdd, atomNamed(connection, "_NET_WM_STATE_HIDDEN"), 0, kAskedByTheUser});
    return true;
}

bool askWindowManagerToActivate(const QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    askWindowManagerToActivate(connection, xWindowOf(window));
    return true;
}

void askWindowManagerToActivate(xcb_connection_t* connection, xcb_window_t window) {
    sendToWindowManager(connection, window, "_NET_ACTIVE_WINDOW",
                        {kAskedByTheUser, XCB_CURRENT_TIME, XCB_WINDOW_NONE});
}

bool askWindowManagerToMaximise(const QWidget& window, bool maximised) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    // One message has room for two states, so both directions change together; hiding names one
    // state and leaves the second slot 0.
    sendToWindowManager(
        connection, xWindowOf(window), "_NET_WM_STATE",
        {maximised ? kAdd : kRemove, atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"),
         atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT"), kAskedByTheUser});
    return true;
}

bool askWindowManagerToResize(const QWidget& window, QSize size) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    // kNewSize comes to 0x2C00: bits 10 and 11 mark width and height as given, and source 2 starts
    // at bit 12. The bits for x and y stay clear, so the two zeros do not move the window.
    sendToWindowManager(connection, xWindowOf(window), "_NET_MOVERESIZE_WINDOW",
                        {kNewSize, 0, 0, static_cast<uint32_t>(size.width()),
                         static_cast<uint32_t>(size.height())});
    return true;
}

}  // namespace ostrand::test
