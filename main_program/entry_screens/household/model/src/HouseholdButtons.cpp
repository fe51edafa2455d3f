/*
 * Derives the enabled state of the form's buttons from one set of inputs, keeping nothing between
 * calls; a busy form returns early, so the later conditions count only when it is idle.
 */
#include "ostrand/HouseholdButtons.h"

namespace ostrand::household {

ButtonStates BtnCtrl(const ButtonInputs& in) {
    ButtonStates s;
    if (in.busy) {
        s.errTools = false;
        s.errAll = false;
        return s;
    }
    s.cancel = s.print = s.errList = true;
    if (in.errListShown) {
        s.errTools = true;
        s.errAll = in.errListRows > 0;
    }
    if (entry::editable(in.mode)) {
        s.inputs = true;
        s.list = in.knrEntry && in.knrHouseholdForms > 0;
        s.chk = true;
        s.undo = in.ring.undo;
        s.redo = in.ring.redo;
        if (in.mode == entry::WorkMode::New) {
            s.save = !in.historyEmpty;
        } else {
            s.save = !in.historyEmpty && in.historySeq != 0;
            s.cal = s.calVisible = true;
        }
    } else {
        s.del = s.list = true;
    }
    // The selected key counts from 1: outside Delete mode, 1 of 3 turns on next alone and 3 of 3
    // previous alone.
    s.previous = in.selectedKeyPos > 1 && in.mode != entry::WorkMode::Delete;
    s.next = in.selectedKeyPos != in.selectedKeyCount;
    return s;
}

}  // namespace ostrand::household
