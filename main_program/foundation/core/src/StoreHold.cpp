#include "ostrand/StoreHold.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreLeftovers.h"
#include "platform/Paths.h"
#include "platform/StoreAside.h"

namespace ostrand {
namespace {

// A save of another program ends within it; a longer hold gets the notice.
constexpr std::chrono::seconds kLockPatience{1};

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

std::string waitingNotice(const std::string& storePath) {
    constexpr char kCr = '\r';
    return sjis(u8"他のプログラムが調査票ファイルを使用中です。") + kCr +
           sjis(u8"使用が終わるまで待っています。") + kCr +
           sjis(u8"｢中止｣を押すと、調査票ファイルを更新せずに中止します。") + kCr + sjis(u8"（") +
           storePath + sjis(u8"）");
}

}  // namespace

StoreHold::~StoreHold() { release(); }

StoreHold::Outcome StoreHold::take(const std::string& storePath) {
    using Attempt = platform::FileLock::Attempt;
    release();
    const std::optional<std::string> native = storeNative(storePath);
    if (!native) return Outcome::Failed;
    Attempt attempt = lock_.tryAcquire(*native, kLockPatience);
    if (attempt == Attempt::Busy) {
        const bool had = msgbox::waitUntil(state().PG_NAME, waitingNotice(storePath), [&] {
            attempt = lock_.tryAcquire(*native, std::chrono::milliseconds{0});
            return attempt != Attempt::Busy;
        });
        // A stop given in the pass whose poll took the lock lets it go.
        if (!had) {
            lock_.release();
            return Outcome::Stopped;
        }
    }
    if (attempt != Attempt::Held) return Outcome::Failed;
    if (!reportPutBack(platform::recoverSetAsideStore(lock_, *native), storePath)) {
        lock_.release();
        return Outcome::Failed;
    }
    native_ = *native;
    holds().push_back(this);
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
