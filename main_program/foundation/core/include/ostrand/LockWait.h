// A screen's wait for the lock of a file that another program holds (a
// store, the configuration file): a write of another program ends within
// about a second; a longer hold gets a notice that says which file is in
// use and that this program waits, and the user can stop waiting.
#pragma once

#include <string>

#include "platform/FileLock.h"

namespace ostrand {

enum class LockWaitEnd {
    Held,
    Stopped,  // the user stopped waiting: the lock is not held
    Failed,   // the lock file cannot be opened
};

// Takes `lock` on the data file `native`, waiting with the notice that
// names the kind of file (code page 932, as "調査票ファイル") and the file
// as the settings give it (`shownPath`, code page 932).
LockWaitEnd takeLockWaiting(platform::FileLock& lock, const std::string& native,
                            const std::string& fileKind, const std::string& shownPath);

}  // namespace ostrand
