/*
 * Works out which buttons and inputs of an entry form are enabled from the work mode, the undo
 * ring, the error list and the position among the selected forms. It changes nothing itself; the
 * caller applies the returned states.
 */
#include "entry/FormButtons.h"

namespace ostrand::entry {

ButtonStates BtnCtrl(const ButtonInputs& in, const ButtonRules& rules) {
    ButtonStates s;
    if (in.busy) {
        s.errTools = false;
        s.errAll = false;
        return s;
    }
    s.inputFrame = s.cancel = s.print = s.errList = true;
    if (in.errListShown) {
        s.errTools = true;
        s.errAll = in.errListRows > 0;
    }
    if (editable(in.mode)) {
        s.inputs = s.chk = true;
        s.list = rules.list && in.storedForms > 0;
        if (!rules.undoAfterCheck || !in.historyEmpty) {
            s.undo = in.ring.undo;
            s.redo = in.ring.redo;
        }
        // Outside new mode the snapshot numbered 0 is only the baseline, so saving waits for a
        // later check run.
        s.save = !in.historyEmpty && (in.mode == WorkMode::New || in.historySeq != 0);
        s.cal = s.calVisible = rules.cal && in.mode == WorkMode::Modify;
    } else {
        s.del = true;
        s.list = rules.list;
    }
    // Positions count from 1, so the first form has no previous one.
    s.previous = in.selectedKeyPos > 1 && in.mode != WorkMode::Delete;
    s.next = in.selectedKeyPos != in.selectedKeyCount;
    return s;
}

}  // namespace ostrand::entry
