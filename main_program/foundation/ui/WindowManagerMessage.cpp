/*
 * Takes Qt's own xcb connection and sends client messages over it, each one first waiting for the
 * X server to turn the type's name into an atom.
 */
#include "ui/WindowManagerMessage.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace ostrand::ui {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    // The caller must free an xcb reply. The 0 lets the server create an atom it does not know
    // yet.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void sendToWindowManager(xcb_connection_t* connection, xcb_window_t window, std::string_view type,
                         std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed(connection, type);
    int i = 0;
    // A client message of format 32 holds five values, so data may have no more; those left out
    // stay zero.
    for (const uint32_t value : data) message.data.data32[i++] = value;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without the flush the event could wait unsent.
    xcb_flush(connection);
}

}  // namespace ostrand::ui
