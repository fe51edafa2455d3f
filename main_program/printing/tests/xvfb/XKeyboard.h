// A keyboard of the test's own on the X server of $DISPLAY: keys pressed
// through the server's XTEST extension reach the program as a keyboard's
// do, sent to the window that has the keyboard at that moment.
#pragma once

#include <xcb/xcb.h>

#include <vector>

namespace ostrand::test {

class XKeyboard {
  public:
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // The server takes keys from it: it has XTEST and an Escape key.
    bool ready() const { return escape_ != 0; }
    // Presses and lets go of Escape; returns once the server has taken
    // both.
    void pressEscape() { press(escape_); }
    // Presses and lets go of a key that types `keysym` (a lower-case
    // letter: its key), as pressEscape does; false where the keyboard has
    // no such key.
    bool type(xcb_keysym_t keysym);

  private:
    void press(xcb_keycode_t key);
    void fakeKey(uint8_t type, xcb_keycode_t key);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_keycode_t escape_ = 0;
};

}  // namespace ostrand::test
