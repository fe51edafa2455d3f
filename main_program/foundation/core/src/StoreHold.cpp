#include "ostrand/StoreHold.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ostrand/DataStoreWrappers.h"
#include "ostrand/LockWait.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/SubmissionLeftAside.h"
#include "platform/Paths.h"
#include "platform/StoreAside.h"

namespace ostrand {
namespace {

// The holds of this program, in the order they were taken.
std::vector<const StoreHold*>& holds() {
    static std::vector<const StoreHold*> list;
    return list;
}

// The absolute native name the store's lock is taken on, whatever the
// current folder and the letter case of the configured name. A relative
// path is taken from BIN, as the libraries read the configured ones.
std::optional<std::string> storeNative(const std::string& storePath) {
    namespace fs = std::filesystem;
    const std::optional<std::string> native = platform::nativePath(storePath);
    if (!native) return std::nullopt;
    fs::path path(*native);
    const std::optional<std::string> bin = platform::nativePath(state().Settings["BIN"]);
    if (path.is_relative() && bin && !bin->empty()) path = fs::path(*bin) / path;
    std::error_code ec;
    path = fs::absolute(path, ec).lexically_normal();
    if (ec) return std::nullopt;
    return platform::resolveForWrite(path.string());
}

// Two names of one existing file (through a link, say) are one store.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The form kind ("1" to "3") whose store is the file at `native`; empty for
// any other file.
std::string kindOfStore(const std::string& native) {
    for (const char* kind : {"1", "2", "3"}) {
        const std::optional<std::string> store = storeNative(storePathOfKind(kind));
        if (store && (*store == native || sameFile(*store, native))) return kind;
    }
    return {};
}

}  // namespace

StoreHold::~StoreHold() { release(); }

StoreHold::Outcome StoreHold::take(const std::string& storePath) {
    release();
    const std::optional<std::string> native = storeNative(storePath);
    if (!native) return Outcome::Failed;
    switch (takeLockWaiting(lock_, *native, sjis(u8"調査票ファイル"), storePath)) {
        case LockWaitEnd::Held:
            break;
        case LockWaitEnd::Stopped:
            return Outcome::Stopped;
        case LockWaitEnd::Failed:
            return Outcome::Failed;
    }
    if (!reportPutBack(platform::recoverSetAsideStore(lock_, *native), storePath)) {
        lock_.release();
        return Outcome::Failed;
    }
    native_ = *native;
    holds().push_back(this);
    if (const std::string kind = kindOfStore(native_); !kind.empty())
        recoverSubmissionLeftAside(kind);
    return Outcome::Held;
}

void StoreHold::release() {
    std::erase(holds(), this);
    native_.clear();
    lock_.release();
}

const StoreHold* StoreHold::of(const std::string& storePath) {
    const std::optional<std::string> native = storeNative(storePath);
    if (!native) return nullptr;
    for (const StoreHold* hold : holds())
        if (hold->native_ == *native || sameFile(hold->native_, *native)) return hold;
    return nullptr;
}

}  // namespace ostrand
