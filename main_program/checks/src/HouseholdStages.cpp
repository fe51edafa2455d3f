#include <cstring>

#include "CheckOfRecord.h"
#include "ostrand/CheckResults.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand {
namespace {

constexpr int32_t kFailureRow = 0;

// Marks the failure row; a table without it has nowhere to say so.
void markFailure(ChkErrMsgTable& table) {
    if (table.count > kFailureRow && !table.rows.empty())
        writeLevel(table.rows[kFailureRow], level::Error);
}

}  // namespace

const std::string& householdPerson(int32_t person) {
    const auto& persons = state().CurSetaiin;
    if (person < 0 || static_cast<std::size_t>(person) >= persons.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return persons[static_cast<std::size_t>(person)];
}

bool runHouseholdStage(const HouseholdStageRules& rules) {
    const household::CheckOfRecord check;
    ChkErrMsgTable& table = state().ChkErrMsgTableSE;
    RuleRows rows(table);
    try {
        rules(rows);
        return rows.clean();
    } catch (...) {
        markFailure(table);
        return false;
    }
}

bool tz_DataChk_SE1() {
    return runHouseholdStage([](RuleRows& rows) {
        resetCheckTable(rows.table(), true);
        householdStage1Rules(rows);
    });
}
bool tz_DataChk_SE2() { return runHouseholdStage(householdStage2Rules); }
bool tz_DataChk_SE3() { return runHouseholdStage(householdStage3Rules); }
bool tz_DataChk_SE4() { return runHouseholdStage(householdStage4Rules); }
bool tz_DataChk_SE5() { return runHouseholdStage(householdStage5Rules); }
bool tz_DataChk_SE6() { return runHouseholdStage(householdStage6Rules); }
bool tz_DataChk_SE7() { return runHouseholdStage(householdStage7Rules); }

bool tz_DataChk_SE() {
    const household::CheckOfRecord check;
    bool clean = true;
    for (bool (*stage)() : {tz_DataChk_SE1, tz_DataChk_SE2, tz_DataChk_SE3, tz_DataChk_SE4,
                            tz_DataChk_SE5, tz_DataChk_SE6, tz_DataChk_SE7})
        clean = stage() && clean;
    return clean;
}

}  // namespace ostrand
