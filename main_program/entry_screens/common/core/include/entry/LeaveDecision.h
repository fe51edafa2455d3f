// What leaving an entry form, or paging away from it, does with its edits,
// decided without widgets from the work mode, the check run made for it,
// whether the form changed, the answer to the question whether to store the
// changes and whether the persons were renumbered on reading.
#pragma once

#include <optional>

#include "entry/StoringStep.h"
#include "ostrand/WorkMode.h"

namespace ostrand::entry {

enum class LeaveStep {
    Go,          // close the screen or page on, writing nothing
    Ask,         // ask whether to store the changes, then decide with the answer
    StoreAndGo,  // store the form, then close or page on
    Stay,        // keep the form on the screen with its edits
};

struct LeaveFacts {
    WorkMode mode = WorkMode::New;
    CheckRun run;                     // the check run made for leaving
    bool changed = false;             // the record differs from its baseline
    std::optional<bool> answeredYes;  // the answer, once asked
    bool renumbered = false;          // the persons were renumbered on reading
};

struct LeaveDecision {
    LeaveStep step = LeaveStep::Go;
    // The required items are checked first; one missing keeps the form
    // with the cursor on it. Renumbered persons are stored without.
    bool requiredItemsFirst = false;
    bool operator==(const LeaveDecision&) const = default;
};

// Read-only modes never write. Grids that could not be taken count as
// changed, so the user may still leave without them; a Yes stores only what
// a completed check run saw, and otherwise stays.
LeaveDecision decideLeaving(const LeaveFacts& facts);

}  // namespace ostrand::entry
