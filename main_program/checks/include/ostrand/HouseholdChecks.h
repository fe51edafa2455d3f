// The frame of the household checks: seven stages run in order, each over
// its own rows of the household table, with what the check works out once
// (HouseholdCheckInput). A stage traps its own run-time
// errors (a failed conversion, a row or person outside its table): it then
// sets row 0, the failure row, to "1" and returns false, and the next stage
// runs as usual.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdCheckInput.h"

namespace ostrand {

// The rules of one stage, writing through `rows`.
using HouseholdStageRules = std::function<void(HouseholdCheckInput& check, RuleRows& rows)>;

// Runs one stage's rules of a check under the stage's trap; true when none
// fired and it did not fail.
bool runHouseholdStage(HouseholdCheckInput& check, const HouseholdStageRules& rules);
// The same for a stage run alone, as a check of its own.
bool runHouseholdStage(const HouseholdStageRules& rules);

// Person `person` (0, the head of household, to 12) of the household record
// in work; any other index is the run-time error SubscriptOutOfRange, which
// fails the stage that asked.
const std::string& householdPerson(int32_t person);

// Each stage alone, as a check of its own. Stage 1 starts the check: every
// level "0", every item-code slot as loaded and then slot 0 emptied.
bool tz_DataChk_SE1();
bool tz_DataChk_SE2();
bool tz_DataChk_SE3();
bool tz_DataChk_SE4();
bool tz_DataChk_SE5();
bool tz_DataChk_SE6();
bool tz_DataChk_SE7();

// Stages 1 to 7 of one check, each once whatever the others returned; true
// when all seven returned true.
bool tz_DataChk_SE();

// The rules of each stage, in the files of their rules: stages 1 and 2 in
// HouseholdItemRules.cpp and PremiumBlockRules.cpp, stage 3 in PersonRules.cpp
// (it runs the blocks of PersonIncomeRules.cpp and HouseholdPersonRules.cpp
// in its order), stage 4 in CrossItemRules.cpp, stage 5 in A22A23Rules.cpp,
// stage 6 in IntegerValueRules.cpp, stage 7 in PlausibilityRules.cpp.
void householdStage1Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage2Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage3Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage4Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage5Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage6Rules(HouseholdCheckInput& check, RuleRows& rows);
void householdStage7Rules(HouseholdCheckInput& check, RuleRows& rows);

// The household items set against the person records (rows 409 to 447), one
// block of stage 3.
void householdVersusPersonRules(HouseholdCheckInput& check, RuleRows& rows);

}  // namespace ostrand
