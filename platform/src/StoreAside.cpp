#include "platform/StoreAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

constexpr std::string_view kInterruptedSuffix = ".interrupted-";

bool exists(const std::string& native) {
    struct stat st {};
    return ::lstat(native.c_str(), &st) == 0;
}

// Only a regular file is moved, and only onto nothing or a regular file.
bool renameDurably(const std::string& from, const std::string& to) {
    if (refusedAsNotRegular(from) || refusedAsNotRegular(to) ||
        fault::shouldFail(fault::Op::Rename) || std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    const std::size_t slash = to.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// "<store>.interrupted-YYYYMMDDhhmmss", with "-2", "-3" ... after it when
// an earlier run left that name already.
std::string interruptedName(const std::string& storeNative) {
    char stamp[16] = "00000000000000";
    if (const std::optional<std::tm> now = localNow())
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &*now);
    const std::string stem = storeNative + std::string(kInterruptedSuffix) + stamp;
    std::string name = stem;
    for (int n = 2; exists(name); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

}  // namespace

bool setStoreAside(const std::string& storeNative) {
    const std::string store = resolveForWrite(storeNative);
    return renameDurably(store, setAsideName(store));
}

PutBack putStoreBack(const std::string& storeNative) {
    PutBack result;
    // A store that is a link was set aside at its target, beside which its
    // writers write; the link itself never moves. A store set aside keeps
    // its own name (resolveForWrite finds it by its backup): only a backup
    // of exactly that name is its own, never that of another file of the
    // name in another letter case.
    const std::string store = resolveForWrite(storeNative);
    const std::string backup = setAsideName(store);
    if (!exists(backup)) return result;
    result.backupNative = backup;
    result.outcome = PutBack::Outcome::Failed;
    // A backup that can never come back moves nothing: the store stays.
    if (refusedAsNotRegular(backup)) return result;
    const bool found = exists(store);
    if (found) {
        const std::string kept = interruptedName(store);
        if (!renameDurably(store, kept)) return result;
        result.keptNative = kept;
    }
    if (!renameDurably(backup, store)) return result;
    result.outcome = found ? PutBack::Outcome::KeptBoth : PutBack::Outcome::Restored;
    return result;
}

PutBack recoverSetAsideStore(const FileLock& lock, const std::string& storeNative) {
    if (!lock.held() || lock.handedDown()) return {};
    return putStoreBack(storeNative);
}

}  // namespace platform
