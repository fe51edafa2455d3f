// This program's hold on the lock of one store file, for a change that
// reads the store and writes it or files made from it: a save with the
// submission withdrawn before it, the submission run from its read of the
// store to its copy over it. Another program (on this computer or another)
// that keeps the lock for more than about a second gets a notice that the
// store is in use and that this program waits; the user can stop waiting
// (LockWait.h).
// Once held, a store that a reception ended midway left aside is back in
// place (reportPutBack tells the user), so no writer starts a store beside
// one set aside; and the kind's submission file a run cut short left aside
// is back or gone (SubmissionLeftAside.h).
//
// Saves inside a hold write under it (tz_TZLH_CyosaDataRenewalAs finds it
// with of()); a save outside any hold takes one of its own.
#pragma once

#include <string>

#include "platform/FileLock.h"

namespace ostrand {

class StoreHold {
  public:
    enum class Outcome {
        Held,     // the lock is held and the store in place
        Stopped,  // the user stopped waiting: nothing was done
        Failed,   // the lock file cannot be opened (nothing shown), or a
                  // set-aside store could not be put back (B0900 shown):
                  // the store must not be written; the caller reports its
                  // work as failed, as a store that cannot be opened
    };

    StoreHold() = default;
    ~StoreHold();
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;

    // Takes the lock of the store at `storePath` (code page 932), waiting
    // with the notice while another program holds it. A hold taken again
    // lets go of its earlier store first.
    Outcome take(const std::string& storePath);
    void release();
    bool held() const { return lock_.held(); }
    const platform::FileLock& lock() const { return lock_; }

    // The hold this program has on the store at `storePath` (any letter
    // case of the same file), or null.
    static const StoreHold* of(const std::string& storePath);

  private:
    platform::FileLock lock_;
    std::string native_;  // the store's resolved native name while held
};

}  // namespace ostrand
