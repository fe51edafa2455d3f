// Which controls of the household screen the operator may use, decided
// without widgets from what the screen knows: the work mode, whether a
// list or a print is running, the error list, the place in the listed
// forms, the stored household forms and the undo ring.
#pragma once

#include <cstdint>
#include <optional>

#include "entry/UndoRing.h"
#include "entry/WorkMode.h"

namespace ostrand::household {

struct ButtonInputs {
    entry::WorkMode mode = entry::WorkMode::New;
    // A modal list or a print is running.
    bool busy = false;
    bool errListShown = false;
    int32_t errListRows = 0;
    int32_t selectedKeyPos = 0;
    int32_t selectedKeyCount = 0;
    // The management table holds an entry, and its household-form count.
    bool knrEntry = false;
    int32_t knrHouseholdForms = 0;
    // The undo ring holds no snapshot yet (no check run since the opening),
    // or only the opening's.
    bool historyEmpty = true;
    int32_t historySeq = 0;
    // Which way the ring itself may step.
    entry::UndoButtons ring;
};

struct ButtonStates {
    // The input controls (frames and the input area) take input.
    bool inputs = false;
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
    bool cal = false;
    bool calVisible = false;
    bool errList = false;
    // The error list's own controls (hsbCyosa, ssErrLst, vsbErrMsg) and
    // cmdErrALL: left as they are (nullopt) while the list is hidden.
    std::optional<bool> errTools;
    std::optional<bool> errAll;

    bool operator==(const ButtonStates&) const = default;
};

// The enabled state of every control; undo and redo as the ring allows,
// in work modes 1 and 2 only.
ButtonStates BtnCtrl(const ButtonInputs& in);

}  // namespace ostrand::household
