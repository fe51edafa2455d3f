/*
 * Sets the store file aside during a reception, so that it can be put back on failure or its
 * backup deleted on success. The caller locks, recovers what an earlier run left, moves the store
 * aside, then ends with putBack or discard. movedAside_ ties these together: without a moved file
 * both do nothing.
 */
#include "ostrand/ReceptionBackup.h"

#include <chrono>
#include <filesystem>

#include "platform/Paths.h"

namespace ostrand {
namespace {

namespace fs = std::filesystem;

// Long enough for a save of another program to end; a reception of
// another program keeps the lock far longer.
constexpr std::chrono::seconds kLockPatience{3};

}  // namespace

ReceptionBackup::ReceptionBackup(const std::string& storePath)
    : storeNative_(platform::nativePath(storePath).value_or(storePath)),
      backupPath_(storePath + ".bak") {}

platform::FileLock::Attempt ReceptionBackup::lock() {
    return lock_.tryAcquire(storeNative_, kLockPatience);
}

platform::PutBack ReceptionBackup::recoverLeftover() {
    return platform::recoverSetAsideStore(lock_, storeNative_);
}

bool ReceptionBackup::moveAside() {
    const std::string store = platform::resolveForWrite(storeNative_);
    std::error_code ec;
    // No store yet counts as success, but movedAside_ stays false.
    if (!fs::exists(fs::symlink_status(store, ec))) return true;
    if (!fs::is_regular_file(store, ec) || platform::isReadOnly(store)) return false;
    backupNative_ = platform::setAsideName(store);
    movedAside_ = platform::setStoreAside(store);
    return movedAside_;
}

platform::PutBack ReceptionBackup::putBack() {
    if (!movedAside_) return {};
    platform::PutBack back = platform::putStoreBack(storeNative_);
    // After a failure the flag stays set, so putBack can be called again.
    if (!back.failed()) movedAside_ = false;
    return back;
}

bool ReceptionBackup::discard() {
    if (!movedAside_) return true;
    std::error_code ec;
    // A backup already gone gives false without an error code and counts as discarded.
    if (!fs::remove(backupNative_, ec) && ec) return false;
    movedAside_ = false;
    return true;
}

}  // namespace ostrand
