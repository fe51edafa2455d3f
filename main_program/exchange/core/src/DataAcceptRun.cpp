#include "ostrand/DataAcceptRun.h"

#include "entry/FormRecord.h"
#include "ostrand/FileOps.h"
#include "ostrand/FileUtil.h"
#include "ostrand/FormKind.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/ReceptionBackup.h"
#include "ostrand/ReceptionLog.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/StoreRecheck.h"
#include "ostrand/SubmissionLeftAside.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/SysErr.h"
#include "ostrand/WorkMode.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

constexpr char kCr = '\r';

std::string process() { return sjis(u8"データ受付処理"); }

// The program and store of the start and end lines.
std::string commandText() {
    const ProgramState& s = state();
    return s.Settings["DATA_READ_HF_EXE"] + " 1 " + entry::currentStorePath();
}

void systemLogLine(const char* id, int32_t status) {
    setPendingMessage(id, process(), commandText(), "");
    tz_SystemLog(status);
}

void show(const char* id, std::string x, std::string y, std::string z) {
    setPendingMessage(id, std::move(x), std::move(y), std::move(z));
    tz_DispMsgBox();
}

std::string readLogPath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["LOG"], "\\" + s.CurrentReadLog);
}

// Deletes the reception log of an earlier run; false after B0900.
bool deleteReadLog() {
    const std::string path = readLogPath();
    std::string present;
    vn_ChkExistFile(path, present);
    if (present != "1" || tz_DelFile(path)) return true;
    show("B0900",
         sjis(u8"ログファイルが読み取り専用になってます。") + kCr +
             sjis(u8"読み取り専用のチェックをはずして下さい。") + kCr + sjis(u8"（") + path +
             sjis(u8"）"),
         "", "");
    return false;
}

void rewriteReadLog(const std::string& kind, const std::string& inputPath, const RecheckResult& r) {
    const std::optional<FormKind> formKind = formKindOf(kind);
    auto* write = formKind == FormKind::Insurer     ? tz_PutLogHeader_HS
                  : formKind == FormKind::Household ? tz_PutLogHeader_SE
                                                    : tz_PutLogHeader_KI;
    write(inputPath, r.forms, r.errors, r.warnings);
}

// The reception program's store stays as it left it; the user is told.
void reportNotRechecked(const RecheckResult& r) {
    if (!r.checked && r.storeRtn == 0) return;  // the table loader has said why
    show("B0080", sjis(u8"データ受付・チェック処理"), "RTN = " + std::to_string(r.storeRtn),
         "FILE = " + entry::currentStorePath());
}

// Takes the store's lock and puts back what an earlier run left aside;
// false after the message that says why the run cannot start.
bool holdStore(ReceptionBackup& backup, AcceptResult& result) {
    switch (backup.lock()) {
        case platform::FileLock::Attempt::Held:
            break;
        case platform::FileLock::Attempt::Busy:
            show("B0900",
                 sjis(u8"他のプログラムが調査票ファイルを使用中です。") + kCr +
                     sjis(u8"しばらくしてから、もう一度データ受付を行って下さい。") + kCr +
                     sjis(u8"（") + entry::currentStorePath() + sjis(u8"）"),
                 "", "");
            result.end = AcceptEnd::StoreInUse;
            return false;
        case platform::FileLock::Attempt::Failed:
            show("B0030", sjis(u8"調査票ファイル"), "", entry::currentStorePath());
            result.end = AcceptEnd::StoreNotMovable;
            return false;
    }
    recoverSubmissionLeftAside(state().CurrentChosahyoKbn);
    if (reportPutBack(backup.recoverLeftover(), entry::currentStorePath())) return true;
    result.end = AcceptEnd::StoreNotMovable;
    return false;
}

// The program's run failed: the store is back as it was before the run.
void putStoreBack(ReceptionBackup& backup, int32_t exitCode, AcceptResult& result) {
    const ProgramState& s = state();
    const platform::PutBack back = backup.putBack();
    // Told first: nothing else finds the kept store again.
    if (back.outcome == platform::PutBack::Outcome::KeptBoth)
        reportPutBack(back, entry::currentStorePath());
    systemLogLine("B0080", 2);
    // An end with 2 or more was shown by the runner already.
    if (exitCode == 0 || back.failed())
        show("B0080", process(), s.Settings["DATA_READ_HF_EXE"],
             back.failed() ? "FILE = " + backup.backupPath() : "");
    result.end = AcceptEnd::ProgramFailed;
}

// The run; `result` says how far it came, also when it raises.
void receive(const DataAcceptHooks& hooks, const std::string& inputPath, ReceptionBackup& backup,
             SubmissionWithdrawal& withdrawal, AcceptResult& result) {
    ProgramState& s = state();
    // Asked again under the lock; asked first so that a run refused for
    // changed settings keeps the earlier run's log.
    if (!settingsAsRead()) {
        result.end = AcceptEnd::SettingsChanged;
        return;
    }
    if (!deleteReadLog()) {
        result.end = AcceptEnd::LogNotDeleted;
        return;
    }
    if (!holdStore(backup, result)) return;
    if (!settingsAsRead()) {
        result.end = AcceptEnd::SettingsChanged;
        return;
    }
    // The submission no longer matches a store the program leaves: it goes
    // aside while the store is as it was, before it is set aside. Without
    // the configuration file's "―" nothing is received.
    if (!withdrawal.withdraw(s.CurrentChosahyoKbn, entry::currentStorePath())) {
        result.end = AcceptEnd::SubmissionKept;
        return;
    }
    if (!backup.moveAside()) {
        show("B0030", sjis(u8"調査票ファイル"), "", entry::currentStorePath());
        result.end = AcceptEnd::StoreNotMovable;
        return;
    }
    systemLogLine("B0050", 4);
    int32_t exitCode = 0;
    bool ran = false;
    {
        // The reception program stores under the lock this run holds.
        const platform::LockHandover handover(backup.heldLock());
        ran = hooks.runProgram(s.CurrentChosahyoKbn, inputPath, exitCode);
    }
    std::string present;
    vn_ChkExistFile(entry::currentStorePath(), present);
    if (!ran || present != "1") {
        putStoreBack(backup, exitCode, result);
        return;
    }
    result.storeReplaced = true;

    s.CurrentSagyoKbn = static_cast<int32_t>(WorkMode::Modify);
    const RecheckResult checked = recheckStore(s.CurrentChosahyoKbn, entry::currentStorePath());
    s.CurrentSagyoKbn = 0;
    if (checked.written() && checked.forms > 0)
        rewriteReadLog(s.CurrentChosahyoKbn, inputPath, checked);
    else if (!checked.written())
        reportNotRechecked(checked);
    // Until here a run that ended midway leaves the old store to come back.
    backup.discard();
    withdrawal.settle();  // under the lock, with the program's store in place
    backup.unlock();
    systemLogLine("B0060", 5);
    result.end = hooks.showLog() ? AcceptEnd::Done : AcceptEnd::Failed;
}

}  // namespace

AcceptResult runDataAccept(const DataAcceptHooks& hooks, const std::string& inputPath) {
    ReceptionBackup backup(entry::currentStorePath());
    SubmissionWithdrawal withdrawal;
    AcceptResult result;
    try {
        receive(hooks, trimBlanks(inputPath), backup, withdrawal, result);
    } catch (...) {
        state().CurrentSagyoKbn = 0;
        reportRuntimeError({"frmDataAccept.AcceptData", u8"受付開始", u8"ﾃﾞｰﾀ受付及びﾃﾞｰﾀﾁｪｯｸ"},
                           currentRuntimeError());
        // The store is never left missing: a run that failed before the
        // program's store was in place gets the old one back.
        if (result.storeReplaced) {
            backup.discard();
        } else if (const platform::PutBack back = backup.putBack();
                   back.outcome == platform::PutBack::Outcome::KeptBoth) {
            reportPutBack(back, entry::currentStorePath());
        }
        systemLogLine("B0080", 2);
        result.end = AcceptEnd::Failed;
    }
    // Settled with the store as the run leaves it, still under its lock;
    // told once the store is free again, whatever the end.
    result.withdrawal = withdrawal.settle();
    backup.unlock();
    if (result.end == AcceptEnd::SettingsChanged) {
        setSettingsChangedMessage();
        tz_DispMsgBox();
    }
    reportWithdrawal(result.withdrawal, process());
    return result;
}

}  // namespace ostrand
