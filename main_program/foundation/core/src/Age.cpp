// The age between two era dates, in a file of its own: the checks reach it
// without the rest of the date procedures.
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"

namespace ostrand {

bool tz_GetAge(const std::string& birth, const std::string& reference, std::string& age) {
    age = "?";
    if (!parseLenientNumber(birth) || !parseLenientNumber(reference)) return false;
    ProgramState& s = state();
    try {
        EraDateBytes from = eraDateRecordOf(birth, false);
        EraDateBytes to = eraDateRecordOf(reference, false);
        int32_t years = 0;
        if (vn_BND_ConvToAge(s.CalInfoTable.count, s.CalInfoTable, from, to, years, s.LastRtn))
            age = std::to_string(years);
        return true;
    } catch (...) {
        age = "?";
        reportRuntimeError({"tz_GetAge", u8"年齢取得", u8"vn_BND_ConvToAgeから年齢取得"},
                           currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand
