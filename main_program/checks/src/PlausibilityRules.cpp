// The household form's plausibility warnings (stage 7); until they are written the block has no
// rule.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage7Rules(RuleRows&) {}

}  // namespace ostrand
