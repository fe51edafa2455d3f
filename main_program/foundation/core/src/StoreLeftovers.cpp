/*
 * Repairs what an interrupted reception left beside the stores, and tells the user when something
 * remains for them to do. Each store is recovered under its lock, the outcome goes through
 * reportPutBack, and a submission file left aside is handled under the same lock. Start-up runs
 * this for every configured store.
 */
#include "ostrand/StoreLeftovers.h"

#include <chrono>
#include <string_view>
#include <utility>

#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionLeftAside.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

constexpr char kCr = '\r';
// A save under way ends within it; a reception keeps the lock far longer.
constexpr std::chrono::seconds kLockPatience{1};

// Replaces any message already pending.
void showNotice(const std::string& text) {
    setPendingMessage("B0900", text, "", "");
    tz_DispMsgBox();
}

std::string framed(const std::string& path) { return sjis(u8"（") + path + sjis(u8"）"); }

}  // namespace

bool reportPutBack(const platform::PutBack& putBack, const std::string& storePath) {
    using Outcome = platform::PutBack::Outcome;
    if (putBack.outcome == Outcome::KeptBoth) {
        const std::string& kept = putBack.keptNative;
        // The suffix comes from the native name but is put on the configured path, so the notice
        // shows the spelling the user knows: a kept name ending in ".interrupted-1" adds just
        // that.
        const std::string keptPath = storePath + kept.substr(kept.rfind(".interrupted-"));
        showNotice(sjis(u8"データ受付が途中で終わったため、受付前の調査票ファイルに戻しました。") +
                   kCr + sjis(u8"途中までの調査票ファイルは次の名前で残しています。") + kCr +
                   framed(keptPath) + kCr + sjis(u8"データ受付をもう一度行って下さい。"));
    }
    if (!putBack.failed()) return true;
    showNotice(sjis(u8"前回のデータ受付で退避した調査票ファイルが残っています。") + kCr +
               sjis(u8"内容を確かめて、移動するか削除して下さい。") + kCr +
               framed(storePath + ".bak"));
    return false;
}

namespace {

// recoverStoreLeftovers, and under the same hold the submission file of
// form kind `chosahyoKbn` (when given) that a run cut short left aside.
bool recoverUnderLock(const std::string& storePath, std::string_view chosahyoKbn) {
    const std::optional<std::string> native = platform::nativePath(storePath);
    if (!native) return true;
    platform::FileLock lock;
    // Without the lock nothing is touched or reported, and the result is true: whoever holds it
    // may be using the store.
    if (lock.tryAcquire(*native, kLockPatience) != platform::FileLock::Attempt::Held) return true;
    const bool inPlace = reportPutBack(platform::recoverSetAsideStore(lock, *native), storePath);
    // Runs even when the store could not be put back; only the store decides the result.
    if (!chosahyoKbn.empty()) recoverSubmissionLeftAside(chosahyoKbn);
    return inPlace;
}

}  // namespace

bool recoverStoreLeftovers(const std::string& storePath) { return recoverUnderLock(storePath, {}); }

void recoverEveryStoreLeftover() {
    const SettingsMirror& m = state().Settings;
    const std::pair<const char*, const char*> kinds[] = {
        {"1", "CYOSA_DATA_HS"}, {"2", "CYOSA_DATA_SE"}, {"3", "CYOSA_DATA_KI"}};
    // A kind with no configured file name is skipped, as its path would name no file. Results are
    // ignored, so a store that cannot be put back does not keep the next from its turn.
    for (const auto& [kind, key] : kinds)
        if (!m[key].empty()) recoverUnderLock(platform::joinPath(m["DATA"], "\\" + m[key]), kind);
}

}  // namespace ostrand
