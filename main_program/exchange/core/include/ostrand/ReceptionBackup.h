// The store file of a form kind kept aside while the reception program
// builds a new one: renamed to "<store>.bak" beside it before the program
// starts, put back (byte for byte) when the program did not start or
// failed, and removed once the new store is in place. A backup left by an
// interrupted run is never overwritten.
#pragma once

#include <string>

namespace ostrand {

class ReceptionBackup {
  public:
    // `storePath`: the store file, code page 932 as the settings give it.
    explicit ReceptionBackup(const std::string& storePath);

    enum class Leftover {
        None,       // no backup of an earlier run
        PutBack,    // the store was missing and the backup is the store again
        BothExist,  // store and backup: the run must not start
        Stuck,      // the backup could not be put back
    };
    // Deals with a backup an interrupted run left.
    Leftover recoverLeftover();

    // Renames the store to the backup; true also when there is no store.
    // False, with the store untouched, when it is read-only, a folder or
    // cannot be renamed.
    bool moveAside();
    // Puts the backup back over whatever the run left in the store's
    // place; true when there was none.
    bool putBack();
    // Removes the backup; true when there was none.
    bool discard();

    // The backup's path, code page 932, for messages.
    const std::string& backupPath() const { return backupPath_; }

  private:
    std::string storeNative_;
    std::string backupNative_;
    std::string backupPath_;
    bool movedAside_ = false;
};

}  // namespace ostrand
