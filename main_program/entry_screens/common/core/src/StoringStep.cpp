#include "entry/StoringStep.h"

#include <cerrno>
#include <cstdlib>

#include "entry/FormRecord.h"
#include "entry/StoredSinceRead.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreHold.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/TextUtil.h"

namespace ostrand::entry {

std::optional<StoreWork> storeWorkOf(WorkMode mode) {
    switch (mode) {
        case WorkMode::New:
            return StoreWork::Register;
        case WorkMode::Modify:
            return StoreWork::Update;
        case WorkMode::Delete:
            return StoreWork::Delete;
        default:
            return std::nullopt;
    }
}

bool checkRunCompleted(const CheckRun& run) { return run.gridsTaken && run.checked; }

namespace {

// The store's answer to an addition whose number another writer already
// took (and to a store it cannot read as lines).
constexpr int32_t kNumberTaken = -3;

// The line with another numbering number.
std::string renumbered(std::string_view line, int64_t number) {
    std::string result(line);
    rec::putField(result.data(), result.size(), rec::header::kNumberingNo,
                  tz_SetZero(std::to_string(number), 10));
    return result;
}

// Writes `line` as the record in memory; on failure the record is as the
// line left it.
bool renew(const std::string& chosahyoKbn, StoreWork work, std::string_view line, int32_t& rtn) {
    takeRecordLine(chosahyoKbn, line);
    return tz_TZLH_CyosaDataRenewalAs(chosahyoKbn, static_cast<int32_t>(work), rtn);
}

// The work as its messages name it.
std::string actionOf(StoreWork work) {
    return sjis(work == StoreWork::Delete ? u8"削除" : u8"登録");
}

// B0010 with the work and the store's status, or B0081 for a full disk.
void reportFailure(StoreWork work, int32_t rtn, int err) {
    setRenewalFailureMessage(actionOf(work), "RTN = " + std::to_string(rtn), rtn, err);
    tz_DispMsgBox();
}

}  // namespace

bool storeForm(const std::string& chosahyoKbn, StoreWork work, std::string_view recordLine,
               std::string_view asRead) {
    ProgramState& s = state();
    // One hold from the withdrawal until it is settled, so that no other
    // program records a submission or changes the store meanwhile.
    const std::string storePath = storePathOfKind(chosahyoKbn);
    StoreHold hold;
    switch (hold.take(storePath)) {
        case StoreHold::Outcome::Held:
            break;
        case StoreHold::Outcome::Stopped:
            s.LastRtn = kRenewalStopped;
            return false;
        case StoreHold::Outcome::Failed:
            s.LastRtn = kStoreIoError;
            reportFailure(work, s.LastRtn, 0);
            return false;
    }
    if (!settingsAsRead()) {
        s.LastRtn = kSettingsChanged;
        hold.release();
        setSettingsChangedMessage();
        tz_DispMsgBox();
        return false;
    }
    // An update or a delete goes only over the form as the screen read it:
    // another program's change or delete since stands.
    if (work != StoreWork::Register) {
        const StoredSince since = storedSinceRead(chosahyoKbn, storePath, asRead);
        if (since == StoredSince::Changed || since == StoredSince::Deleted) {
            s.LastRtn = 0;
            hold.release();
            reportStoredSince(since, asRead, actionOf(work));
            return false;
        }
    }
    const std::string before = currentRecordLine(chosahyoKbn);
    // The submission goes aside before the store can change, so that no
    // write cut short leaves a submission older than the store it was made
    // from; a write that leaves the store as it was puts it back.
    SubmissionWithdrawal withdrawal;
    const std::string caption = sjis(u8"提出用ファイルの取下げ");
    if (!withdrawal.withdraw(chosahyoKbn, storePath)) {
        // The configuration file did not take the withdrawal: nothing is
        // written, as after a stop at the store's own notice.
        const WithdrawalResult& kept = withdrawal.settle();
        hold.release();
        s.LastRtn = kept.outcome == WithdrawalOutcome::Stopped ? kRenewalStopped : 0;
        reportWithdrawal(kept, caption);
        return false;
    }
    std::string line(recordLine);
    int32_t rtn = 0;
    bool written = renew(chosahyoKbn, work, line, rtn);
    int failure = errno;
    // A new form's number is counted before the store's lock is taken, so a
    // writer adding in between (the reception program) may take it first:
    // the form takes the number after that writer's forms, as long as the
    // store keeps growing.
    while (!written && work == StoreWork::Register && rtn == kNumberTaken) {
        const int64_t refused =
            std::atoll(std::string(rec::fieldAt(line, rec::header::kNumberingNo)).c_str());
        const Numbering next = nextNumberingNo(currentStorePath());
        if (next.finding || next.number <= refused) break;
        line = renumbered(line, next.number);
        written = renew(chosahyoKbn, work, line, rtn);
        failure = errno;
    }
    s.LastRtn = rtn;
    const WithdrawalResult& settled = withdrawal.settle();
    // Told once the store is free: another program need not wait on a box.
    hold.release();
    if (written) {
        reportWithdrawal(settled, caption);
        return true;
    }
    takeRecordLine(chosahyoKbn, before);
    if (rtn != 0) reportFailure(work, rtn, failure);
    reportWithdrawal(settled, caption);
    return false;
}

}  // namespace ostrand::entry
