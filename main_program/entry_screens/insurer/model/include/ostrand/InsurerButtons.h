// What sets the insurer screen's controls apart: it lists no forms (its
// cmdList stays off), recalculates in modify mode and steps the undo ring
// as the ring allows.
#pragma once

#include "entry/FormButtons.h"

namespace ostrand::insurer {

inline constexpr entry::ButtonRules kButtonRules{
    .list = false, .cal = true, .undoAfterCheck = false};

}  // namespace ostrand::insurer
