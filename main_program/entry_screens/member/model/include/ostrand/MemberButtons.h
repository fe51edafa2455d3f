// Which controls of the member screen the user may use (BtnCtrl), decided
// without widgets from the work mode, a running list or print, the error
// list, the place among the listed forms, the stored member forms and the
// undo ring.
#pragma once

#include <cstdint>
#include <optional>

#include "entry/UndoRing.h"
#include "entry/WorkMode.h"

namespace ostrand::member {

struct ButtonInputs {
    entry::WorkMode mode = entry::WorkMode::New;
    bool busy = false;  // the list screen or a print is running
    bool errListShown = false;
    int32_t errListRows = 0;
    int32_t selectedKeyPos = 0;
    int32_t selectedKeyCount = 0;
    // Member forms of the management table's first row (0 when not loaded).
    int32_t knrMemberForms = 0;
    // No check run completed since the ring's reset, and the newest number.
    bool historyEmpty = true;
    int32_t historySeq = 0;
    entry::UndoButtons ring;
};

struct ButtonStates {
    bool inputs = false;  // the frames with the input grids take input
    bool print = false;
    bool undo = false;
    bool redo = false;
    bool list = false;
    bool chk = false;
    bool save = false;
    bool del = false;
    bool cancel = false;
    bool previous = false;  // cmdPage0 and lblBefore
    bool next = false;      // cmdPage1 and lblNext
    // The error list's own controls and cmdErrALL: left as they are
    // (nullopt) while the list is hidden.
    std::optional<bool> errTools;
    std::optional<bool> errAll;
    bool operator==(const ButtonStates&) const = default;
};

// Save only after a completed check run (in modify mode one after the
// opening's); undo and redo as the ring allows, in work modes 1 and 2.
ButtonStates BtnCtrl(const ButtonInputs& in);

}  // namespace ostrand::member
