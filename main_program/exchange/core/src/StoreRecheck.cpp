#include "ostrand/StoreRecheck.h"

#include <memory>
#include <optional>
#include <vector>

#include "StoreHouseholds.h"

#include "SurveyRecords.h"
#include "TZL_Haifu_Batch.h"
#include "entry/HouseholdPersons.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckResults.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FormKind.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/NumericItems.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableLoaders.h"

namespace ostrand {
namespace {

constexpr int32_t kCallerHoldsLock = 1;

const ChkErrMsgTable& checkTable(FormKind kind) {
    const ProgramState& s = state();
    return kind == FormKind::Insurer     ? s.ChkErrMsgTableHS
           : kind == FormKind::Household ? s.ChkErrMsgTableSE
                                         : s.ChkErrMsgTableKI;
}

std::string storedStatus(const std::string& line) {
    return std::string(rec::fieldAt(line, rec::header::kCheckStatus));
}

// The status a record gets: its check's, unless the check could not run or
// the record holds what the program's rules cannot read as a number; then
// never milder than the stored one, and never "0".
std::string newStatus(FormKind kind, const std::string& line, bool checkRan) {
    const std::string level = checkRan ? highestLevel(checkTable(kind)) : "0";
    if (checkRan && !holdsNonNumber(static_cast<int>(kind), line)) return level;
    const std::string kept = moreSevereStatus(level, storedStatus(line));
    return kept == "0" ? "1" : kept;
}

// An open batch is abandoned when the run ends on a run-time error.
struct BatchGuard {
    ~BatchGuard() {
        if (open) TZLH_CyosaDataRenewalBatchAbandon();
    }
    bool open = true;
};

void reportUnreadable(int32_t skipped, const std::string& storePath) {
    setPendingMessage("B0080", sjis(u8"調査票データチェック処理"),
                      "SKIP = " + std::to_string(skipped), "FILE = " + storePath);
    tz_DispMsgBox();
}

}  // namespace

std::string moreSevereStatus(const std::string& a, const std::string& b) {
    for (const char* s : {"1", "2"})
        if (a == s || b == s) return s;
    return "0";
}

RecheckResult recheckStore(const std::string& kindText, const std::string& storePath) {
    RecheckResult result;
    const std::optional<FormKind> kind = formKindOf(kindText);
    if (!kind) return result;
    // The store library and the check tables go by the kind's number.
    const int number = static_cast<int>(*kind);
    ProgramState& s = state();
    if (!tz_LoadChkErrTable(tablekind::ErrMsgInsurer + number - 1)) return result;
    makeBinCurrent();
    result.storeRtn = TZLH_CyosaDataRenewalBatchOpen(number, kCallerHoldsLock);
    if (result.storeRtn != 0) return result;
    result.checked = true;

    BatchGuard batch;
    const std::string referenceDate = tz_CheckReferenceDate();
    const int32_t count = TZLH_CyosaDataRenewalBatchRecordCount();
    // The live records as they will be stored.
    auto lines = std::make_shared<StoreHouseholds::Lines>();
    for (int32_t i = 0; i < count; ++i) {
        std::string line(rec::formKind(number)->lineSize, ' ');
        if (TZLH_CyosaDataRenewalBatchRecordGet(i, line.data()) != 0) {
            ++result.unreadable;
            continue;
        }
        if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") continue;
        if (kind == FormKind::Household) entry::Set_D00_A17(line);
        lines->push_back(std::move(line));
    }
    // The households among them are the other households of the
    // cross-household rules.
    const std::shared_ptr<const StoreHouseholds> households =
        kind == FormKind::Household ? std::make_shared<const StoreHouseholds>(lines) : nullptr;
    std::optional<msgbox::Box> firstFailure;
    {
        // A check that cannot run fails alike for every record: its box
        // is shown once, after the run.
        msgbox::HeldBoxes held;
        std::string record;  // a line with its new status
        for (const std::string& line : *lines) {
            s.CurrentRecNo = std::string(rec::fieldAt(line, rec::header::kNumberingNo));
            takeRecordLine(kindText, line);
            if (households) households->prepareOthers();
            int32_t fired = 0;
            const bool ran = tz_DataCheck(kindText, 1, referenceDate, fired, s.LastRtn);
            const std::string status = newStatus(*kind, line, ran);
            if (!ran) ++result.keptStatus;
            record.assign(line);
            rec::putField(record.data(), record.size(), rec::header::kCheckStatus, status);
            if (TZLH_CyosaDataRenewalBatchReplace(status[0] - '0', record.c_str()) != 0) {
                ++result.unreadable;
                continue;
            }
            ++result.forms;
            if (status == "1") ++result.errors;
            if (status == "2") ++result.warnings;
        }
        if (!held.boxes().empty()) firstFailure = held.boxes().front();
    }
    batch.open = false;
    result.storeRtn = TZLH_CyosaDataRenewalBatchCommit(nullptr);
    if (firstFailure) msgbox::show(firstFailure->title, firstFailure->text, firstFailure->style);
    if (result.unreadable > 0) reportUnreadable(result.unreadable, storePath);
    return result;
}

}  // namespace ostrand
