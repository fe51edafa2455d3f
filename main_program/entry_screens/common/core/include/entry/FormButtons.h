// Which controls of an entry screen the operator may use, decided without
// widgets from what the screen knows: the work mode, whether a list or a
// print is running, the error list, the place among the listed forms, the
// stored forms of the screen's kind and the undo ring. The three screens
// share the rules; each names what sets it apart in a ButtonRules.
#pragma once

#include <cstdint>
#include <optional>

#include "entry/UndoRing.h"
#include "ostrand/WorkMode.h"

namespace ostrand::entry {

struct ButtonInputs {
    WorkMode mode = WorkMode::New;
    // A modal list or a print is running.
    bool busy = false;
    bool errListShown = false;
    int32_t errListRows = 0;
    int32_t selectedKeyPos = 0;
    int32_t selectedKeyCount = 0;
    // Forms of the screen's kind the management table holds for the key
    // (0 when it holds no entry).
    int32_t storedForms = 0;
    // The undo ring holds no snapshot yet (no check run since its reset),
    // and the newest snapshot's number (0: the opening's only).
    bool historyEmpty = true;
    int32_t historySeq = 0;
    // Which way the ring itself may step.
    UndoButtons ring;
};

// What sets one screen's controls apart from the others'.
struct ButtonRules {
    // The screen lists the stored forms of its kind (cmdList).
    bool list = true;
    // Modify mode offers the recalculation (cmdCal).
    bool cal = true;
    // Undo and redo wait for a check run since the ring's reset, not only
    // for the ring.
    bool undoAfterCheck = false;
};

struct ButtonStates {
    // The input controls (frames, grids and the input area) take input.
    bool inputs = false;
    // The input frame itself: read-only grids stay scrollable.
    bool inputFrame = false;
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
    bool errList = false;  // cmdErrList
    // The error list's own controls and cmdErrALL: left as they are
    // (nullopt) while the list is hidden.
    std::optional<bool> errTools;
    std::optional<bool> errAll;

    bool operator==(const ButtonStates&) const = default;
};

// The enabled state of every control. Save only after a completed check
// run (in modify mode one after the opening's); undo and redo as the ring
// allows, in new and modify mode only.
ButtonStates BtnCtrl(const ButtonInputs& in, const ButtonRules& rules);

}  // namespace ostrand::entry
