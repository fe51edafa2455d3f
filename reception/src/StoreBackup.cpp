#include "StoreBackup.h"

#include <cstdio>
#include <filesystem>

#include "Files.h"
#include "RunState.h"
#include "Text.h"
#include "Texts.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/StoreAside.h"

namespace reception {
namespace {

// The copy is taken only when it holds as many bytes as the store.
bool sameSize(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const std::uintmax_t sa = std::filesystem::file_size(a, ea);
    const std::uintmax_t sb = std::filesystem::file_size(b, eb);
    return !ea && !eb && sa == sb;
}

// Another run holds the store: the operator is told why nothing happens.
void sayWaitingForLock(const std::string& storePath) {
    const std::string line = format(text::kStoreLockWait, storePath.c_str()) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int StoreBackup::begin(RunState& state) {
    const std::string backupPath = state.storePath + ".savfil";
    // Resolved for writing: a store that is a symbolic link is its target,
    // and the backup lies beside the target, where a hard link and the
    // restore's rename reach it.
    storeNative_ = platform::resolveForWrite(nativeFile(state.storePath));
    backupNative_ = platform::resolveForWrite(storeNative_ + ".savfil");
    // A store that a reception ended midway left aside is put back before
    // anything is stored (the reception screen that handed its lock down
    // has the store aside for this run).
    if (!lock_.acquire(storeNative_, [&state] { sayWaitingForLock(state.storePath); }) ||
        platform::recoverSetAsideStore(lock_, storeNative_).failed()) {
        putReadLogLine(state, text::kOpenError, state.storePath);
        return kFileIoError;
    }
    // The copies a run killed midway left of the backup go under this lock.
    platform::removeLeftoverTemporaries(backupNative_);
    // Again: a store put back has the letter case of its backup.
    storeNative_ = platform::resolveForWrite(nativeFile(state.storePath));
    std::error_code missing;
    if (!std::filesystem::exists(std::filesystem::symlink_status(storeNative_, missing))) return 0;
    if (!platform::linkOrCopyFile(storeNative_, backupNative_) ||
        !sameSize(storeNative_, backupNative_)) {
        // An earlier backup goes; a node of another kind at its name stays.
        platform::removeRegularFile(backupNative_);
        putReadLogLine(state, text::kBackupError, backupPath);
        return kFileIoError;
    }
    backedUp_ = true;
    return 0;
}

void StoreBackup::finish(bool failed, bool storeChanged) {
    if (failed && storeChanged) {
        if (backedUp_) {
            // A failed restore leaves the backup in place: nothing is lost.
            // Only a store file is replaced by it.
            if (platform::refusedAsNotRegular(storeNative_) ||
                std::rename(backupNative_.c_str(), storeNative_.c_str()) != 0) {
                lock_.release();
                return;
            }
            backedUp_ = false;
        } else {
            platform::removeRegularFile(storeNative_);
        }
    }
    if (backedUp_) platform::removeRegularFile(backupNative_);
    lock_.release();
}

}  // namespace reception
