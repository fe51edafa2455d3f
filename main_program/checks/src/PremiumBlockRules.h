// The rules of one premium block of the household form: its item rules, the
// total row against the two rows above it, the calculated and levied
// premiums against their parts, and the total levied premium against the
// levy limit of its portion.
#pragma once

#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdCheckInput.h"

namespace ostrand {

// Medical (B), later-elderly support (E) and care (C) portions.
enum class PremiumBlock { Medical, Support, Care };

void premiumBlockRules(HouseholdCheckInput& check, RuleRows& rows, PremiumBlock block);

}  // namespace ostrand
