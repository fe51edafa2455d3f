// The cells of the entry grids named by check messages: coloured for one
// picked message or for every fired message (with the cells named most
// often marked as related), and counted for the screen's counter. Each
// screen hands three families of grids with the same indices and shapes:
// the entry grids, the item-number grids (the item code of the entry cell
// at the same place) and the count grids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ostrand/TableTypes.h"

namespace grid {
class GridControl;
}

namespace ostrand::ui {

inline constexpr int32_t ErrorCellColor = 0x8080FF;
inline constexpr int32_t WarningCellColor = 0x80FFFF;
inline constexpr int32_t RelatedCellColor = 0xFFFF00;

struct ErrorGrids {
    std::vector<grid::GridControl*> entry;
    std::vector<grid::GridControl*> counts;
    std::vector<grid::GridControl*> items;
};

// Whose cells a marking colours: one message's, or every fired message's.
enum class MarkedMessages { One, All };

// How a one-message marking chooses the cell to move to and reads the
// message's item codes.
enum class RowMarking {
    // The first cell found; an item-code count beyond the row's slots is a
    // run-time error.
    FirstCell,
    // The member screen's: the first cell found outside grid 0, else the
    // last one found in grid 0; the count is clamped to the row's slots.
    FirstOutsideKeyGrid,
};

// Resets the colours of the input cells (by the form kind in work) and the
// counts, then for One message colours the cells of the item codes of
// message `row`, recording the first cell in ErrJumpTarget's error fields,
// or for All colours the cells of every fired message enabled for the user
// type (1-based position in the flag fields) and marks the cells named
// most often (more than once) as related, the first of them recorded in
// the related fields. False, with the code in `missingCode`, when an item
// code stands in no item-number grid; false after a run-time error
// (reported).
bool tz_GetSsItemNo(MarkedMessages messages, int32_t row, int32_t userType, const ErrorGrids& grids,
                    std::string& missingCode, const ChkErrMsgTable& table,
                    RowMarking marking = RowMarking::FirstCell);

// The number of coloured cells of the entry grids after an all-messages
// call, leaving out the columns the screens do not check.
bool tz_GetErrCnt(const std::vector<grid::GridControl*>& entry, int32_t& count);

}  // namespace ostrand::ui
