/*
 * Works out which controls of the member screen are enabled from the busy flag, the error list,
 * the work mode, the edit history and the place in the key list.
 */
#include "ostrand/MemberButtons.h"

namespace ostrand::member {

ButtonStates BtnCtrl(const ButtonInputs& in) {
    ButtonStates s;
    if (in.busy) {
        s.errTools = false;
        s.errAll = false;
        return s;
    }
    s.cancel = s.print = true;
    if (in.errListShown) {
        s.errTools = true;
        s.errAll = in.errListRows > 0;
    }
    if (entry::editable(in.mode)) {
        s.inputs = s.chk = true;
        s.list = in.knrMemberForms >= 1;
        if (!in.historyEmpty) {
            // A new form can be saved once the history holds something; a stored one also needs a
            // history position other than 0.
            s.save = in.mode == entry::WorkMode::New || in.historySeq != 0;
            s.undo = in.ring.undo;
            s.redo = in.ring.redo;
        }
    } else {
        s.del = s.list = true;
    }
    s.previous = in.selectedKeyPos >= 2 && in.mode != entry::WorkMode::Delete;
    s.next = in.selectedKeyPos != in.selectedKeyCount;
    return s;
}

}  // namespace ostrand::member
