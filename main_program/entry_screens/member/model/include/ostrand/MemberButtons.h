// What sets the member screen's controls apart: it lists its stored forms,
// has no recalculation, and undo and redo wait for a check run since the
// ring's reset.
#pragma once

#include "entry/FormButtons.h"

namespace ostrand::member {

inline constexpr entry::ButtonRules kButtonRules{
    .list = true, .cal = false, .undoAfterCheck = true};

}  // namespace ostrand::member
