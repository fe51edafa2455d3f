#include "ostrand/OtherHouseholdsSession.h"

#include "HouseholdItems.h"
#include "SurveyRecords.h"
#include "ostrand/CheckHost.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

// The A21 codes of the households a record is compared with: nothing when
// it is compared with none.
const char* comparedCodes() {
    const std::string_view a21 =
        household::trimmed(rec::fieldAt(state().CurSetai, rec::household::kA21));
    if (a21 == "3" || a21 == "5") return "3,5";
    if (a21 == "1") return "1";
    return nullptr;
}

std::string numberInWork() {
    return std::string(rec::fieldAt(state().CurHeader, rec::header::kNumberingNo));
}

}  // namespace

bool prepareOtherHouseholds(const std::string& storePath) {
    const char* codes = comparedCodes();
    if (codes == nullptr) {
        state().OtherSetaiList.reset();
        return true;
    }
    WaitCursor wait;
    return tz_GetOtherSetaiData(storePath, numberInWork(), codes);
}

bool prepareOtherHouseholds() { return prepareOtherHouseholds(householdStorePath()); }

}  // namespace ostrand
