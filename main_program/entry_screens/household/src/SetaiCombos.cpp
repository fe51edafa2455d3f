/*
 * Takes the combo columns of the table in turn: loads the list, trims it by row where the list
 * calls for it, then applies the combo settings. The order matters, because the trimming needs
 * loaded items and ends by selecting the row blocks for those settings. A failed load stops the
 * loop, and columns done before it keep their lists.
 */
#include "SetaiCombos.h"

#include <cstdint>
#include <string>

#include "SetaiGridLayout.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/WorkMode.h"
#include "ui/ComboCells.h"

namespace ostrand::household {
namespace {

enum class Shortening { None, LastItemBelowRow1, OnlyFirstInRow1, FirstTwoBelowRow1 };

// How each person row's list is taken down to what that row may hold.
Shortening shorteningOf(household::ComboList list) {
    switch (list) {
        case household::ComboList::InsuredKind:
            return Shortening::LastItemBelowRow1;
        case household::ComboList::Relationship:
            return Shortening::OnlyFirstInRow1;
        case household::ComboList::BirthEra:
            return Shortening::FirstTwoBelowRow1;
        default:
            return Shortening::None;
    }
}

// Takes each person row's list down to what that row may hold.
void shorten(grid::GridControl& g, int col, Shortening shortening) {
    const grid::CellRange below{col, 2, col, kTotalRow};
    switch (shortening) {
        case Shortening::None:
            return;
        case Shortening::LastItemBelowRow1:
            // The last item sits at count - 1: of 4 items, index 3 goes from rows 2 to 14, while
            // row 1 keeps all 4.
            for (int row = 2; row <= kTotalRow; ++row)
                g.removeComboItem(grid::CellRange::cell(col, row), g.comboCount(col, row) - 1);
            break;
        case Shortening::OnlyFirstInRow1: {
            g.removeComboItem(below, 0);
            // Read after the removal, so it is one less than the full list, just what row 1 must
            // lose. Of 5 items the rows below keep 4, and row 1 drops index 1 four times, the next
            // item moving up each time, until item 0 is left alone.
            const int rest = g.comboCount(col, kTotalRow);
            for (int i = 0; i < rest; ++i) g.removeComboItem(grid::CellRange::cell(col, 1), 1);
            break;
        }
        case Shortening::FirstTwoBelowRow1:
            // Both calls name index 0, since the second item moves up once the first is gone.
            g.removeComboItem(below, 0);
            g.removeComboItem(below, 0);
            break;
    }
    // Each row's list is its own block for the settings that follow.
    g.setAllowMultiBlocks(true);
    for (int row = 1; row <= kTotalRow; ++row) g.selectBlock(grid::CellRange::cell(col, row));
}

}  // namespace

bool SetCmb(const std::array<grid::GridControl*, 6>& grids) {
    ProgramState& s = state();
    try {
        for (const household::ComboColumn& c : household::kComboColumns) {
            grid::GridControl& g = *grids[static_cast<std::size_t>(c.grid)];
            // A column without a code kind takes its list from the calendar table.
            const bool eras = c.codeKind.empty();
            std::string failed;
            int32_t rtn = 0;
            if (!ui::tz_SetSsObject(eras ? kCalendarTableName : kCodeTableName,
                                    std::string(c.codeKind), std::string(c.firstCode), 1, g,
                                    c.column, 1, !c.leadingEmptyItem, failed, rtn)) {
                setPendingMessage("B0010", sjis(c.caption), failed, "");
                tz_DispMsgBox();
                return false;
            }
            shorten(g, c.column, shorteningOf(c.list));
            const bool outOfRange = currentWorkMode() != WorkMode::New;
            const bool incomeKinds = c.list == household::ComboList::IncomeKind;
            ui::tz_SetSsComboCell(g, 1, 1, outOfRange, incomeKinds, false, false);
        }
        grids[5]->setActiveCell(0, 0);
        return true;
    } catch (...) {
        s.clearPendingMessage();
        reportRuntimeError({"frmSetai.SetCmb", u8"コンボボックス初期表示", u8"SetCmb"},
                           currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand::household
