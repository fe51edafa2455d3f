/*
 * Puts a bare window on the X server over its own xcb connection, so it gets focus and key events
 * apart from Qt's windows. The constructor maps the window and waits until it is viewable; the
 * other calls build on that window. Key presses queue on the connection until keysPressed() drains
 * them into a running total, which keepsTheKeyboardAndHears() compares before and after typing.
 */
#include "AnotherXClient.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "WindowManagerRequests.h"
#include "XActivation.h"
#include "XKeyboard.h"

namespace ostrand::test {

AnotherXClient::AnotherXClient() : connection_(xcb_connect(nullptr, nullptr)) {
    // xcb_connect returns an object even on failure, so the destructor still disconnects it;
    // shown_ stays false and takeKeyboard() refuses.
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const uint32_t values[] = {screen->white_pixel,
                               XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 320, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    constexpr std::string_view title = "another program";
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, title.size(), title.data());
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
    // Mapping is asynchronous, so the server is polled while Qt's events keep running.
    shown_ = QTest::qWaitFor(
        [this] {
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
                xcb_get_window_attributes_reply(
                    connection_, xcb_get_window_attributes(connection_, window_), nullptr),
                &std::free);
            return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        },
        kActiveLimitMs);
}

AnotherXClient::~AnotherXClient() { xcb_disconnect(connection_); }

bool AnotherXClient::takeKeyboard() {
    if (!shown_) return false;
    askWindowManagerToActivate(connection_, window_);
    // Qt hears a moment late that the program lost the keyboard.
    return QTest::qWaitFor(
        [this] { return hasKeyboard() && QApplication::activeWindow() == nullptr; },
        kActiveLimitMs);
}

bool AnotherXClient::hasKeyboard() const { return activeXWindow() == window_; }

int AnotherXClient::keysPressed() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The mask drops the top bit, which marks events sent by another client; other event types
        // are discarded.
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) ++keysPressed_;
        std::free(event);
    }
    return keysPressed_;
}

bool AnotherXClient::keepsTheKeyboardAndHears(XKeyboard& keyboard,
                                              std::span<const xcb_keysym_t> keys, int watchedMs) {
    // The wait is for losing the keyboard, so success takes the whole of watchedMs.
    if (QTest::qWaitFor([this] { return !hasKeyboard(); }, watchedMs)) return false;
    // Earlier keys stay in the total: with 5 before and 5 typed, it must reach 10.
    const int before = keysPressed();
    for (const xcb_keysym_t key : keys) keyboard.type(key);
    const int typed = static_cast<int>(keys.size());
    return QTest::qWaitFor([&] { return keysPressed() >= before + typed; }, kActiveLimitMs) &&
           hasKeyboard();
}

}  // namespace ostrand::test
