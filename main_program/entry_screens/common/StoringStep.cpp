/*
 * Writes a form by way of the record in memory: storeForm puts the line there, makes the store
 * call, then either withdraws the kind's submission or puts the previous line back. Callers learn
 * the outcome from the return value, with the store's status left in LastRtn.
 */
#include "common/StoringStep.h"

#include "ostrand/DataStoreWrappers.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionWithdrawal.h"

namespace ostrand::entry {

std::optional<StoreWork> storeWorkOf(int32_t sagyoKbn) {
    // Values 1 to 3 are the store's operations themselves, so 2 becomes Update, while 0 or 4 means
    // no write.
    if (sagyoKbn < 1 || sagyoKbn > 3) return std::nullopt;
    return static_cast<StoreWork>(sagyoKbn);
}

bool checkRunCompleted(const CheckRun& run) { return run.gridsTaken && run.checked; }

bool storeForm(const std::string& chosahyoKbn, StoreWork work, std::string_view recordLine) {
    ProgramState& s = state();
    // Copied before takeRecordLine replaces it, because a failed write has to restore it.
    const std::string before = currentRecordLine(chosahyoKbn);
    takeRecordLine(chosahyoKbn, recordLine);
    int32_t rtn = 0;
    const bool written = tz_TZLH_CyosaDataRenewalAs(chosahyoKbn, static_cast<int32_t>(work), rtn);
    s.LastRtn = rtn;
    if (written) {
        reportWithdrawal(withdrawSubmission(chosahyoKbn), sjis(u8"提出用ファイルの取下げ"));
        return true;
    }
    takeRecordLine(chosahyoKbn, before);
    // A failed write with status 0 returns false without a message from here.
    if (rtn != 0) {
        const char8_t* action = work == StoreWork::Delete ? u8"削除" : u8"登録";
        setPendingMessage("B0010", sjis(action), "TZLH_CyosaDataRenewal",
                          "RTN = " + std::to_string(rtn));
        tz_DispMsgBox();
    }
    return false;
}

std::optional<int64_t> newFormNumber(const std::string& storePath) {
    const setai::Numbering numbering = setai::nextNumberingNo(storePath);
    if (!numbering.finding) return numbering.number;
    const setai::ModelFinding& f = *numbering.finding;
    setPendingMessage(f.msgId.c_str(), f.paramX, f.paramY, f.paramZ);
    tz_DispMsgBox();
    return std::nullopt;
}

}  // namespace ostrand::entry
