// The store file's safety net for one run: the store's lock, held from the
// backup to the end of the run; the backup "<store>.savfil" made before
// anything is stored; and the restore when a run that changed the store
// fails. The store is only ever replaced by rename, so the backup is a hard
// link to it where the file system allows, a copy where it does not. The
// store is never removed unless it did not exist before the run, and never
// replaced but by a backup that was verified. Only regular files are
// replaced or removed: a name that leads to a device, a fifo, a socket or a
// folder fails the run and stays as it was.
#pragma once

#include <string>

#include "platform/FileLock.h"

namespace reception {

struct RunState;

class StoreBackup {
  public:
    // Takes the store's lock (saying on standard error when it has to wait
    // for it; the reception screen hands its own down), puts back a store
    // that a reception ended midway left aside, and backs the store up
    // when it exists. 0, or the exit code 5
    // after the failure's message was kept (nothing is stored then).
    int begin(RunState& state);

    // Ends the run: a failed run that changed the store gets its store back
    // (the backup renamed over it, or the store removed when it did not
    // exist before); the backup is then removed and the lock released.
    void finish(bool failed, bool storeChanged);

  private:
    std::string storeNative_;
    std::string backupNative_;
    bool backedUp_ = false;
    platform::FileLock lock_;
};

}  // namespace reception
