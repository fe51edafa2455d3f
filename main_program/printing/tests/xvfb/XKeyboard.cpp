/*
 * Sends key presses to the X server as hand-built XTEST requests on a connection of its own, so a
 * key can be pressed while the program's main thread is blocked. The constructor looks up the
 * extension, the root window and the Escape key; if any step fails, the keycode stays 0 and
 * ready() is false. A key then goes from keysym to keycode, and out as a press and a release.
 */
#include "XKeyboard.h"

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace ostrand::test {
namespace {

xcb_extension_t xtest = {"XTEST", 0};
constexpr uint8_t kFakeInput = 2;
constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// XTEST's FakeInput request; the connection fills in the first four bytes.
struct FakeInput {
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint8_t type = 0;
    uint8_t detail = 0;
    uint8_t pad0[2] = {};
    uint32_t time = 0;  // at once
    xcb_window_t root = 0;
    uint8_t pad1[8] = {};
    int16_t rootX = 0, rootY = 0;
    uint8_t pad2[7] = {};
    uint8_t device = 0;
};
static_assert(sizeof(FakeInput) == 36);

// A key that types `keysym`; 0 where there is none.
xcb_keycode_t keyTyping(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (!reply) return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    xcb_keycode_t found = 0;
    // The reply is a flat table, one row of keysyms per keycode: with a lowest keycode of 8 and 7
    // keysyms each, index 10 belongs to keycode 8 + 10 / 7 = 9.
    for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i)
        if (symbols[i] == keysym)
            found = static_cast<xcb_keycode_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
    std::free(reply);
    return found;
}

}  // namespace

XKeyboard::XKeyboard() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xtest);
    if (!extension || !extension->present) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    escape_ = keyTyping(connection_, kEscapeKeysym);
}

XKeyboard::~XKeyboard() { xcb_disconnect(connection_); }

bool XKeyboard::type(xcb_keysym_t keysym) {
    // Checked first because a connection in error has no setup for keyTyping to read.
    const xcb_keycode_t key = ready() ? keyTyping(connection_, keysym) : 0;
    if (key != 0) press(key);
    return key != 0;
}

void XKeyboard::press(xcb_keycode_t key) {
    fakeKey(XCB_KEY_PRESS, key);
    fakeKey(XCB_KEY_RELEASE, key);
    // Requests are only queued until flushed; waiting for this reply sends them, and the server
    // answers in order, so both events have been taken by then.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void XKeyboard::fakeKey(uint8_t type, xcb_keycode_t key) {
    FakeInput request;
    request.type = type;
    request.detail = key;
    request.root = root_;
    // xcb_send_request uses the two entries before the pointer it is given, hence parts + 2; the
    // last entry is for padding, empty as 36 is a multiple of 4.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol = {2, &xtest, kFakeInput, 1};
    xcb_send_request(connection_, 0, parts + 2, &protocol);
}

}  // namespace ostrand::test
