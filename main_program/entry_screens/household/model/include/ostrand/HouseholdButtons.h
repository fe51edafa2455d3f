// What sets the household screen's controls apart: it lists its stored
// forms, recalculates in modify mode and steps the undo ring as the ring
// allows.
#pragma once

#include "entry/FormButtons.h"

namespace ostrand::household {

inline constexpr entry::ButtonRules kButtonRules{
    .list = true, .cal = true, .undoAfterCheck = false};

}  // namespace ostrand::household
