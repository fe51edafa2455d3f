#include "entry/StoringStep.h"

#include <cstdlib>

#include "entry/FormRecord.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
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

}  // namespace

bool storeForm(const std::string& chosahyoKbn, StoreWork work, std::string_view recordLine) {
    ProgramState& s = state();
    const std::string before = currentRecordLine(chosahyoKbn);
    // The submission goes before the store changes, so that no write cut
    // short leaves a submission older than the store it was made from.
    const WithdrawalResult withdrawal = withdrawSubmission(chosahyoKbn);
    std::string line(recordLine);
    int32_t rtn = 0;
    bool written = renew(chosahyoKbn, work, line, rtn);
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
    }
    s.LastRtn = rtn;
    if (written) {
        reportWithdrawal(withdrawal, sjis(u8"提出用ファイルの取下げ"));
        return true;
    }
    takeRecordLine(chosahyoKbn, before);
    if (rtn != 0) {
        const char8_t* action = work == StoreWork::Delete ? u8"削除" : u8"登録";
        setPendingMessage("B0010", sjis(action), "TZLH_CyosaDataRenewal",
                          "RTN = " + std::to_string(rtn));
        tz_DispMsgBox();
    }
    return false;
}

}  // namespace ostrand::entry
