/*
 * Runs the seven household stages, singly or in sequence, against one shared result table. Every
 * entry point goes through runHouseholdStage, which turns an exception into a marked failure row
 * and a false result. A single stage gets a check input of its own, while the full run hands one
 * input to all stages.
 */
#include <cstring>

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

// Stage 1 starts the check.
void startAndStage1(HouseholdCheckInput& check, RuleRows& rows) {
    // Must come before the rules of stage 1, whose rows it would otherwise wipe.
    resetCheckTable(rows.table(), true);
    householdStage1Rules(check, rows);
}

// In stage order: stage n stands at index n - 1.
constexpr void (*kStages[])(HouseholdCheckInput&, RuleRows&) = {
    startAndStage1,       householdStage2Rules, householdStage3Rules, householdStage4Rules,
    householdStage5Rules, householdStage6Rules, householdStage7Rules};

}  // namespace

const std::string& householdPerson(int32_t person) {
    const auto& persons = state().CurSetaiin;
    if (person < 0 || static_cast<std::size_t>(person) >= persons.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return persons[static_cast<std::size_t>(person)];
}

bool runHouseholdStage(HouseholdCheckInput& check, const HouseholdStageRules& rules) {
    ChkErrMsgTable& table = state().ChkErrMsgTableSE;
    RuleRows rows(table);
    try {
        rules(check, rows);
        return rows.clean();
    } catch (...) {
        // No exception leaves the stage, and rows fired before it are not undone here.
        markFailure(table);
        return false;
    }
}

bool runHouseholdStage(const HouseholdStageRules& rules) {
    HouseholdCheckInput check;
    return runHouseholdStage(check, rules);
}

bool tz_DataChk_SE1() { return runHouseholdStage(kStages[0]); }
bool tz_DataChk_SE2() { return runHouseholdStage(kStages[1]); }
bool tz_DataChk_SE3() { return runHouseholdStage(kStages[2]); }
bool tz_DataChk_SE4() { return runHouseholdStage(kStages[3]); }
bool tz_DataChk_SE5() { return runHouseholdStage(kStages[4]); }
bool tz_DataChk_SE6() { return runHouseholdStage(kStages[5]); }
bool tz_DataChk_SE7() { return runHouseholdStage(kStages[6]); }

bool tz_DataChk_SE() {
    HouseholdCheckInput check;
    bool clean = true;
    // The stage stands left of &&, so it runs even after an earlier one returned false.
    for (const auto stage : kStages) clean = runHouseholdStage(check, stage) && clean;
    return clean;
}

}  // namespace ostrand
