// A store file set aside while a reception builds a new one in its place:
// renamed to its backup, "<store>.bak" (setAsideName, Paths.h), under the
// store's lock, which the reception holds, and hands down to the reception
// program, until its end. Any other holder of the lock that finds a backup
// has found what a run that ended midway left, and puts it back before the
// store is read or written, so that no writer ever starts a new store
// beside one set aside. Putting a
// backup back never replaces a store: one found in its place (a reception's
// unfinished output) is kept beside it under "<store>.interrupted-<date and
// time>". Renames go through the file layer's fault seam and reach the disk
// before anything else happens to the store. A store that is a symbolic
// link is set aside and put back at its target (resolveForWrite), beside
// which its writers write; the link stays where it is. A store set aside
// keeps its own name until it is back (Paths.h): another file of its name in
// another letter case is neither the store nor its backup's owner. Only
// regular files are moved, and only onto nothing or a regular file: a store
// or a backup that is a device, a fifo, a socket or a folder stays where it
// is, and a backup of such a kind is found before the store is moved.
#pragma once

#include <string>

namespace platform {

class FileLock;

// Renames the store to its backup; false, with the store where it was, when
// it cannot be renamed.
bool setStoreAside(const std::string& storeNative);

struct PutBack {
    enum class Outcome {
        None,      // no backup
        Restored,  // the backup is the store again
        KeptBoth,  // ... and the store found in its place is `keptNative`
        Failed,    // the backup stays: the store must not be written
    };
    Outcome outcome = Outcome::None;
    std::string backupNative;  // the backup found
    std::string keptNative;
    bool failed() const { return outcome == Outcome::Failed; }
};

// Puts the store's backup back, keeping a store found in its place. Only the
// holder of the store's lock may call this.
PutBack putStoreBack(const std::string& storeNative);

// Puts back a backup that a run ended midway left, under `lock` (held on the
// store); nothing when the lock was handed down by a reception that has the
// store aside on purpose.
PutBack recoverSetAsideStore(const FileLock& lock, const std::string& storeNative);

}  // namespace platform
