#include "ostrand/ReceptionBackup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/Paths.h"

namespace ostrand {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& native) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(native, ec));
}

// The rename reaches the disk before anything else happens to the store.
bool renameDurably(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    const std::string folder = fs::path(to).parent_path().string();
    if (const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

}  // namespace

ReceptionBackup::ReceptionBackup(const std::string& storePath) {
    const std::string native = platform::nativePath(storePath).value_or(storePath);
    storeNative_ = platform::resolveForWrite(native);
    backupNative_ = storeNative_ + ".bak";
    backupPath_ = storePath + ".bak";
}

ReceptionBackup::Leftover ReceptionBackup::recoverLeftover() {
    if (!exists(backupNative_)) return Leftover::None;
    if (exists(storeNative_)) return Leftover::BothExist;
    return renameDurably(backupNative_, storeNative_) ? Leftover::PutBack : Leftover::Stuck;
}

bool ReceptionBackup::moveAside() {
    if (!exists(storeNative_)) return true;
    std::error_code ec;
    if (!fs::is_regular_file(storeNative_, ec) || platform::isReadOnly(storeNative_)) return false;
    movedAside_ = renameDurably(storeNative_, backupNative_);
    return movedAside_;
}

bool ReceptionBackup::putBack() {
    if (!movedAside_) return true;
    if (!renameDurably(backupNative_, storeNative_)) return false;
    movedAside_ = false;
    return true;
}

bool ReceptionBackup::discard() {
    if (!movedAside_) return true;
    std::error_code ec;
    if (!fs::remove(backupNative_, ec) && ec) return false;
    movedAside_ = false;
    return true;
}

}  // namespace ostrand
