// The wait cursor with the set-and-reset semantics of a screen's mouse
// pointer: setting it twice and resetting it once leaves the normal cursor.
#pragma once

namespace ostrand::ui {

void setWaitCursor(bool on);
bool waitCursorShown();

// Shows the wait cursor for its lifetime.
class WaitCursor {
  public:
    WaitCursor() { setWaitCursor(true); }
    ~WaitCursor() { setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ostrand::ui
