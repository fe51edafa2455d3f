// The rules of the seven household stages. Each stage's rules are added in
// a file of their own; until then a stage has no rule and passes.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage1Rules(RuleRows&) {}
void householdStage2Rules(RuleRows&) {}
void householdStage3Rules(RuleRows&) {}
void householdStage4Rules(RuleRows&) {}
void householdStage5Rules(RuleRows&) {}
void householdStage6Rules(RuleRows&) {}
void householdStage7Rules(RuleRows&) {}

}  // namespace ostrand
