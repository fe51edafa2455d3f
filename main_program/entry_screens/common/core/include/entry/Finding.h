// What an entry form's model hands its screen instead of going on: a
// message and, when it concerns a cell, where the cursor goes.
#pragma once

#include <optional>
#include <string>

namespace ostrand::entry {

// A cell of a screen's grids by grid index, column and row (from 1).
struct CellPlace {
    int grid = 0;
    int column = 0;
    int row = 0;
    bool operator==(const CellPlace&) const = default;
};

// The message id, its three parameters and the cell to put the cursor on.
struct Finding {
    std::string msgId;
    std::string paramX;
    std::string paramY;
    std::string paramZ;
    std::optional<CellPlace> cursor;
};

// Shows the finding's message box (the cursor is the screen's to move).
void reportFinding(const Finding& finding);

}  // namespace ostrand::entry
