// What the checks need of the screens, filled in by the window layer and
// replaced by tests: the two controls of the basic settings screen that the
// household plausibility rules read as they stand, and the wait cursor.
// Message boxes and run-time error reports go through the program's message
// box (MessageBoxSeam.h). Without a host the checks run headless: the
// controls read as empty and no cursor is shown.
#pragma once

#include <string>

namespace ostrand {

class CheckHost {
  public:
    virtual ~CheckHost() = default;
    // The text of frmConfig.cmbTodoufuken (the chosen entry, or empty).
    virtual std::string shownPrefecture() const = 0;
    // The text of frmConfig.txtHokensyaNo.
    virtual std::string shownInsurerNo() const = 0;
    virtual void setWaitCursor(bool on) = 0;
};

// Installs the host (nullptr: headless); the caller keeps it alive.
void setCheckHost(CheckHost* host);
CheckHost& checkHost();

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
  public:
    WaitCursor() { checkHost().setWaitCursor(true); }
    ~WaitCursor() { checkHost().setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ostrand
