// The household form's the household items set against the person records; until they are written
// the block has no rule.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdVersusPersonRules(RuleRows&) {}

}  // namespace ostrand
