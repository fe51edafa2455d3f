// The store file of a form kind kept aside while the reception program
// builds a new one, under the store's lock from before it is set aside to
// the end of the run (the reception program takes the lock over while it
// runs): renamed to "<store>.bak" beside it, put back (byte for byte) when
// the program did not start or failed, and removed once the new store is in
// place and re-checked. A store found in the backup's place is never
// replaced (platform/StoreAside.h).
#pragma once

#include <string>

#include "platform/FileLock.h"
#include "platform/StoreAside.h"

namespace ostrand {

class ReceptionBackup {
  public:
    // `storePath`: the store file, code page 932 as the settings give it.
    explicit ReceptionBackup(const std::string& storePath);

    // Takes the store's lock, waiting a few seconds for a save under way.
    platform::FileLock::Attempt lock();
    const platform::FileLock& heldLock() const { return lock_; }

    // Puts back what a run that ended midway left aside.
    platform::PutBack recoverLeftover();

    // Renames the store to the backup; true also when there is no store.
    // False, with the store untouched, when it is read-only, a folder or
    // cannot be renamed.
    bool moveAside();
    // Puts the backup back; nothing when the store was not moved aside.
    platform::PutBack putBack();
    // Removes the backup; true when there was none.
    bool discard();
    void unlock() { lock_.release(); }

    // The backup's path, code page 932, for messages.
    const std::string& backupPath() const { return backupPath_; }

  private:
    std::string storeNative_;
    std::string backupNative_;  // the store's name when it was set aside, ".bak"
    std::string backupPath_;
    platform::FileLock lock_;
    bool movedAside_ = false;
};

}  // namespace ostrand
