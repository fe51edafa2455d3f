// Which controls of the insurer screen the operator may use, decided
// without widgets from the work mode, a running print, the error list and
// the undo ring.
#pragma once

#include <cstdint>

#include "entry/UndoRing.h"
#include "entry/WorkMode.h"

namespace ostrand::insurer {

struct ButtonInputs {
    entry::WorkMode mode = entry::WorkMode::New;
    bool busy = false;  // a print is running
    int32_t errListRows = 0;
    // No check run since the opening or the last write, or only one.
    bool historyEmpty = true;
    int32_t historySeq = 0;
    entry::UndoButtons ring;
};

struct ButtonStates {
    bool inputs = false;      // the input frames and grids take input
    bool inputFrame = false;  // fraHokensha (read-only grids stay scrollable)
    bool print = false;
    bool undo = false;
    bool redo = false;
    bool list = false;
    bool chk = false;
    bool save = false;
    bool del = false;
    bool cancel = false;
    bool cal = false;
    bool calVisible = false;
    bool errList = false;  // fraErr, ssErrLst, vsbErrMsg
    bool errAll = false;
    bool operator==(const ButtonStates&) const = default;
};

ButtonStates BtnCtrl(const ButtonInputs& in);

}  // namespace ostrand::insurer
