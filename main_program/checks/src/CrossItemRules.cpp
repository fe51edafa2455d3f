// The household form's cross-item and cross-household rules (stage 4); until they are written the
// block has no rule.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage4Rules(RuleRows&) {}

}  // namespace ostrand
