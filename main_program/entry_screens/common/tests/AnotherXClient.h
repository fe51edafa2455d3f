// Another program on the X server, for the round tools that run under Xvfb
// with openbox: a bare X window on a connection of its own, nothing of Qt,
// which takes the keyboard as a clerk's click gives it and counts the keys
// it is sent.
#pragma once

#include <xcb/xcb.h>

#include <span>

namespace ostrand::test {

class XKeyboard;

class AnotherXClient {
  public:
    AnotherXClient();
    ~AnotherXClient();
    AnotherXClient(const AnotherXClient&) = delete;
    AnotherXClient& operator=(const AnotherXClient&) = delete;

    // Its window is on the screen.
    bool shown() const { return shown_; }

    // The window manager gives it the keyboard, as a click on it does;
    // true once it has the keyboard and no window of the program has.
    bool takeKeyboard();
    bool hasKeyboard() const;

    // The keys pressed in it so far.
    int keysPressed();

    // It keeps the keyboard for `watchedMs`, then hears every one of `keys`
    // typed on the X server's keyboard, and keeps the keyboard still.
    bool keepsTheKeyboardAndHears(XKeyboard& keyboard, std::span<const xcb_keysym_t> keys,
                                  int watchedMs);

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    bool shown_ = false;
    int keysPressed_ = 0;
};

}  // namespace ostrand::test
