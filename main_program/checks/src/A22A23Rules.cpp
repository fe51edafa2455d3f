// The household form's rules of items A22 and A23 (stage 5); until they are written the block has
// no rule.
#include "ostrand/HouseholdChecks.h"

namespace ostrand {

void householdStage5Rules(RuleRows&) {}

}  // namespace ostrand
