/*
 * Decides whether a form may be left at once, after a question, after storing, or not at all.
 */
#include "entry/LeaveDecision.h"

namespace ostrand::entry {

LeaveDecision decideLeaving(const LeaveFacts& facts) {
    if (!editable(facts.mode)) return {LeaveStep::Go, false};
    // Unchanged data is enough only if the grids were taken; otherwise the user is asked.
    if (!facts.changed && facts.run.gridsTaken) return {LeaveStep::Go, false};
    // No answer yet means the question is still to be put; the caller decides again with the
    // answer.
    if (!facts.answeredYes) return {LeaveStep::Ask, false};
    if (!*facts.answeredYes) return {LeaveStep::Go, false};
    const bool required = !facts.renumbered;
    if (!checkRunCompleted(facts.run)) return {LeaveStep::Stay, required};
    return {LeaveStep::StoreAndGo, required};
}

}  // namespace ostrand::entry
