/*
 * Turns mode, busy flag and history facts into button flags, set over a default state that a busy
 * screen gets back unchanged.
 */
#include "ostrand/InsurerButtons.h"

namespace ostrand::insurer {

ButtonStates BtnCtrl(const ButtonInputs& in) {
    ButtonStates s;
    if (in.busy) return s;
    s.cancel = s.print = s.errList = true;
    s.errAll = in.errListRows > 0;
    s.inputFrame = true;
    if (entry::editable(in.mode)) {
        s.inputs = s.chk = true;
        s.undo = in.ring.undo;
        s.redo = in.ring.redo;
        if (in.mode == entry::WorkMode::New) {
            s.save = !in.historyEmpty;
        } else {
            // Outside New mode a historySeq of 0 blocks saving too.
            s.save = !in.historyEmpty && in.historySeq != 0;
            s.cal = s.calVisible = true;
        }
    } else {
        s.del = true;
    }
    return s;
}

}  // namespace ostrand::insurer
