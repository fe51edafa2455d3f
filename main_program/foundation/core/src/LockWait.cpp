#include "ostrand/LockWait.h"

#include <chrono>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

// A write of another program ends within it; a longer hold gets the notice.
constexpr std::chrono::seconds kLockPatience{1};

std::string waitingNotice(const std::string& fileKind, const std::string& shownPath) {
    constexpr char kCr = '\r';
    return sjis(u8"他のプログラムが") + fileKind + sjis(u8"を使用中です。") + kCr +
           sjis(u8"使用が終わるまで待っています。") + kCr + sjis(u8"｢中止｣を押すと、") + fileKind +
           sjis(u8"を更新せずに中止します。") + kCr + sjis(u8"（") + shownPath + sjis(u8"）");
}

}  // namespace

LockWaitEnd takeLockWaiting(platform::FileLock& lock, const std::string& native,
                            const std::string& fileKind, const std::string& shownPath) {
    using Attempt = platform::FileLock::Attempt;
    Attempt attempt = lock.tryAcquire(native, kLockPatience);
    if (attempt == Attempt::Busy) {
        const bool had =
            msgbox::waitUntil(state().PG_NAME, waitingNotice(fileKind, shownPath), [&] {
                attempt = lock.tryAcquire(native, std::chrono::milliseconds{0});
                return attempt != Attempt::Busy;
            });
        // A stop given in the pass whose poll took the lock lets it go.
        if (!had) {
            lock.release();
            return LockWaitEnd::Stopped;
        }
    }
    return attempt == Attempt::Held ? LockWaitEnd::Held : LockWaitEnd::Failed;
}

}  // namespace ostrand
