// The household form's integer-value rules (stage 6); until they are written the block has no rule.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage6Rules(RuleRows&) {}

}  // namespace ostrand
