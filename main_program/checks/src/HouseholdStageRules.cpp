// The rules of household stages 1 to 3; until they are written a stage has
// no rule and passes.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage1Rules(RuleRows&) {}
void householdStage2Rules(RuleRows&) {}
void householdStage3Rules(RuleRows&) {}

}  // namespace ostrand
