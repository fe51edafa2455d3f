// The member screen's cell events: what the six input grids do when the
// cursor leaves or enters a cell, on Tab, Enter and Delete, clicks, focus
// changes, tips, and the household rows' removal buttons.
#include <QPushButton>
#include <optional>
#include <string>

#include "KumiGridTexts.h"
#include "common/ErrorListFrame.h"
#include "common/FocusWatch.h"
#include "common/TabWalk.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "member/frmKumiHyo.h"
#include "ostrand/MemberCellEdits.h"
#include "ostrand/ProgramState.h"
#include "ostrand/WorkMode.h"
#include "ui/QtText.h"

namespace ostrand::member {
namespace {}  // namespace

// Each lambda captures its grid index by value, so one set of handlers serves the six grids and
// can tell them apart. The household grid gets three more connections, because a change in it can
// alter which rows are open.
void frmKumiHyo::connectCellEvents() {
    for (int i = 0; i < member::kGridCount; ++i) {
        grid::GridControl* g = ssKumi_[static_cast<std::size_t>(i)];
        connect(g, &grid::GridControl::leaveCell, handlers(),
                [this, i](int col, int row, int newCol, int newRow, bool*) {
                    ssKumi_LeaveCell(i, col, row, newCol, newRow);
                });
        connect(g, &grid::GridControl::clicked, handlers(),
                [this, i](int col, int row) { ssKumi_Click(i, col, row); });
        connect(g, &grid::GridControl::keyDown, handlers(),
                [this, i](int keyCode, int shift, bool* swallow) {
                    ssKumi_KeyDown(i, keyCode, shift, swallow);
                });
        connect(g, &grid::GridControl::keyUp, handlers(), [this, i](int keyCode, int) {
            if (keyCode == grid::keys::Delete) ChkInput(i);
        });
        connect(g, &grid::GridControl::gotFocus, handlers(), [this, i] { ssKumi_GotFocus(i); });
        // The cell the focus leaves is left as on any other move, so that a
        // value typed last is completed too; no cell stays marked active.
        connect(g, &grid::GridControl::lostFocus, handlers(), [this, g, i] {
            // Without an active cell there is nothing to leave. The new cell is passed as -1, -1,
            // so only the leaving half of ssKumi_LeaveCell runs.
            if (g->activeCol() > 0 && g->activeRow() > 0)
                ssKumi_LeaveCell(i, g->activeCol(), g->activeRow(), -1, -1);
            g->setActiveCell(-1, -1);
        });
        connect(g, &grid::GridControl::textTipRequested, handlers(),
                [this, i](int col, int row, grid::TextTip* tip) {
                    // The hidden twin has the grid's shape and holds the item code at the same
                    // column and row. Headings, at column or row 0, give an empty text and so show
                    // no tip.
                    const QString code =
                        col >= 1 && row >= 1
                            ? ssSeqKumi_[static_cast<std::size_t>(i)]->text(col, row).trimmed()
                            : QString();
                    tip->multiLine = 2;
                    tip->show = !code.isEmpty();
                    tip->text = code;
                });
        if (i == kHouseholdGrid) {
            connect(g, &grid::GridControl::changed, handlers(), [this](int, int) { ChkInput(5); });
            connect(g, &grid::GridControl::comboCloseUp, handlers(),
                    [this](int, int, bool) { ChkInput(5); });
            connect(g, &grid::GridControl::buttonClicked, handlers(),
                    [this, i](int col, int row) { ssKumi_ButtonClicked(i, col, row); });
        }
    }
    // A finding's cell picked from the error list is entered as a click
    // would enter it.
    connect(&errorList(), &entry::ErrorListFrame::enteringCell, handlers(),
            [this](int index, int col, int row) { ssKumi_LeaveCell(index, -1, -1, col, row); });
    entry::chainTabWalk(controls_, ssKumi_);
    // Leaving the check button turns the jump into the household table,
    // which precedes it in the walk, on or off; leaving the buttons after
    // it turns the jump off.
    controls_["cmdChk"]->installEventFilter(
        new entry::FocusWatch(handlers(), [this] { HouseholdTabJump = !HouseholdTabJump; }));
    for (const char* name : {"cmdErrALL", "cmdPage0", "cmdPage1", "cmdSave", "cmdCancel"})
        controls_[QString::fromLatin1(name)]->installEventFilter(
            new entry::FocusWatch(handlers(), [this] { HouseholdTabJump = false; }));
}

// Serves both halves of a cursor move: it first prepares the cell being entered, then completes
// the cell being left. A coordinate below 1 skips its half, which is how callers run just one of
// them.
void frmKumiHyo::ssKumi_LeaveCell(int index, int col, int row, int newCol, int newRow) {
    const WorkMode mode = currentWorkMode();
    if (!editable(mode)) return;
    ScreenGridTexts texts(ssKumi_);
    // Only modify mode rewrites a cell on entry. An empty result from enteredCellText leaves the
    // text as it stands.
    if (mode == WorkMode::Modify && newCol >= 1 && newRow >= 1) {
        if (const std::optional<std::string> entered =
                member::enteredCellText(index, newCol, newRow, texts.text(index, newCol, newRow)))
            texts.setText(index, newCol, newRow, *entered);
    }
    if (col < 1 || row < 1) return;
    if (const std::optional<std::string> left = member::leftCellText(
            index, col, row, texts.text(index, col, row), mode == WorkMode::Modify))
        texts.setText(index, col, row, *left);
    // The age is worked out after the completed text is back in the cell, so a year or month
    // finished by leftCellText is what counts.
    if (index == kHouseholdGrid && col >= member::kEraColumn && col <= member::kMonthColumn)
        setRowAge(row);
}

void frmKumiHyo::setRowAge(int row) {
    ScreenGridTexts texts(ssKumi_);
    const auto at = [&texts, row](int col) { return texts.text(kHouseholdGrid, col, row); };
    texts.setText(
        kHouseholdGrid, member::kAgeColumn, row,
        member::rowAge(at(member::kEraColumn), at(member::kYearColumn), at(member::kMonthColumn)));
}

// A click runs the entering half only; 0, 0 stands for no cell left.
void frmKumiHyo::ssKumi_Click(int index, int col, int row) {
    if (editable(currentWorkMode()) && col >= 1 && row >= 1)
        ssKumi_LeaveCell(index, 0, 0, col, row);
}

// Looks from the relationship to the insured column and skips the age, which is derived. With
// zeroIsEmpty a row whose only text is "0" counts as empty; without it the same row counts as
// entered.
bool frmKumiHyo::rowHoldsEntry(int row, bool zeroIsEmpty) const {
    const grid::GridControl& table = *ssKumi_[kHouseholdGrid];
    for (int col = member::kRelationshipColumn; col <= member::kInsuredColumn; ++col) {
        if (col == member::kAgeColumn) continue;
        const QString text = table.text(col, row).trimmed();
        if (!text.isEmpty() && !(zeroIsEmpty && text == QLatin1String("0"))) return true;
    }
    return false;
}

// Gaps do not stop the search: entries on rows 1 and 4 give 4 even when rows 2 and 3 are empty. An
// empty table gives 0.
int frmKumiHyo::lastEnteredRow() const {
    int last = 0;
    for (int row = 1; row <= kTableRows; ++row)
        if (rowHoldsEntry(row, false)) last = row;
    return last;
}

// The cell is made active before the focus arrives, and the entering half is then run explicitly
// for it.
void frmKumiHyo::enterCell(int index, int col, int row) {
    grid::GridControl& g = *ssKumi_[static_cast<std::size_t>(index)];
    g.setActiveCell(col, row);
    g.setFocus(Qt::TabFocusReason);
    ssKumi_LeaveCell(index, -1, -1, col, row);
}

// The jump is used up by the first focus it acts on. With row 3 as the last entered row the cursor
// goes to the month of row 4; in an empty table it goes to the insured cell of row 1, and in a
// full one to the last row.
void frmKumiHyo::ssKumi_GotFocus(int index) {
    if (index != kHouseholdGrid || !editable(currentWorkMode())) return;
    if (HouseholdTabJump) {
        HouseholdTabJump = false;
        const int target = std::min(lastEnteredRow() + 1, kTableRows);
        const int col = target == 1 ? member::kInsuredColumn : member::kMonthColumn;
        ssKumi_[kHouseholdGrid]->setActiveCell(col, target);
        ssKumi_LeaveCell(index, -1, -1, col, target);
    }
}

// Gives the cell from which Tab or Enter leaves the grid instead of moving on inside it. In the
// household table this depends on how far the rows are filled, so it is worked out anew at each
// key.
QPoint frmKumiHyo::lastInputCell(int index) const {
    const grid::GridControl& g = *ssKumi_[static_cast<std::size_t>(index)];
    if (index != kHouseholdGrid) return {g.maxCols(), g.maxRows()};
    if (currentWorkMode() == WorkMode::Modify) {
        // In modify mode the walk ends at the month of the first empty row from row 2 on, whatever
        // the member's own row holds.
        for (int row = 2; row <= kTableRows; ++row)
            if (!rowHoldsEntry(row, false)) return {member::kMonthColumn, row};
        return {member::kMonthColumn, kTableRows};
    }
    // Counting stops at the first gap, unlike lastEnteredRow, and a lone "0" counts as empty. With
    // rows 1 and 3 filled the result is 1, so the walk ends at the month of row 2.
    int filled = 0;
    while (filled < kTableRows && rowHoldsEntry(filled + 1, true)) ++filled;
    if (filled == 0) return {member::kInsuredColumn, 1};
    return {member::kMonthColumn, std::min(filled + 1, kTableRows)};
}

// Handles only the keys that cross from one grid to another or to a button; for these swallow is
// set, while keys inside a grid leave it untouched.
void frmKumiHyo::ssKumi_KeyDown(int index, int keyCode, int shift, bool* swallow) {
    if (!editable(currentWorkMode())) return;
    const grid::GridControl& g = *ssKumi_[static_cast<std::size_t>(index)];
    const QPoint at(g.activeCol(), g.activeRow());
    // Enter goes forward whatever the shift state; Tab does so only without modifiers.
    const bool forward =
        (keyCode == grid::keys::Tab && shift == 0) || keyCode == grid::keys::Return;
    const bool back = keyCode == grid::keys::Tab && shift == grid::keys::ShiftMask;
    if (forward && at == lastInputCell(index)) {
        *swallow = true;
        if (index == kHouseholdGrid)
            controls_["cmdChk"]->setFocus(Qt::TabFocusReason);
        else
            enterCell(index + 1, index + 1 == kHouseholdGrid ? member::kRelationshipColumn : 1, 1);
        return;
    }
    // The first three cells of the key grid are locked, so its walk starts at column 4.
    const QPoint first(index == 0                ? 4
                       : index == kHouseholdGrid ? member::kRelationshipColumn
                                                 : 1,
                       1);
    if (back && at == first) {
        *swallow = true;
        if (index == 0) {
            // Backwards from the first grid the focus wraps round to the buttons: to cmdErrALL
            // while the error list is shown and that button is enabled, otherwise to cmdCancel.
            QWidget* all = controls_["cmdErrALL"];
            (errorList().isShown() && all->isEnabled() ? all : controls_["cmdCancel"])
                ->setFocus(Qt::BacktabFocusReason);
        } else {
            const grid::GridControl& before = *ssKumi_[static_cast<std::size_t>(index - 1)];
            // The grid before is never the household table, which is the last one, so its bottom
            // right cell is also its last input cell.
            enterCell(index - 1, before.maxCols(), before.maxRows());
        }
    }
}

// Removes one entry row by moving the rows below it up. The member's own row and empty rows are
// refused.
void frmKumiHyo::ssKumi_ButtonClicked(int index, int col, int row) {
    if (index != kHouseholdGrid || col != 1 || row < member::kFirstEntryRow ||
        !editable(currentWorkMode()) || !rowHoldsEntry(row, false))
        return;
    grid::GridControl& table = *ssKumi_[kHouseholdGrid];
    table.setReDraw(false);
    // Going downwards, each row is copied before it is overwritten: removing row 4 puts row 5 into
    // 4, then 6 into 5. The insured column stays out, since it belongs to the member's row alone.
    for (int r = row; r < kTableRows; ++r)
        for (int c = member::kRelationshipColumn; c <= member::kAgeColumn; ++c) {
            // Combo cells move by item index, which relies on the entry rows listing their items
            // in the same order.
            if (table.kind(c, r) == grid::CellKind::Combo)
                table.setComboIndex(c, r, table.comboIndex(c, r + 1));
            else
                table.setText(c, r, table.text(c, r + 1));
        }
    // The last row has no row below to copy from and would otherwise remain as a duplicate.
    table.clearRange({member::kRelationshipColumn, kTableRows, member::kAgeColumn, kTableRows});
    table.setReDraw(true);
    // Stored codes kept for the rows below move up with them.
    std::vector<member::KeptCode> kept;
    // Codes of other grids and of rows above stay, the removed row's code is dropped, and those
    // below are tied to the cell one row higher: with row 4 removed, a code of row 6 goes to row
    // 5.
    for (member::KeptCode& k : keptCodes_) {
        if (k.cell->grid != kHouseholdGrid || k.cell->row < row) {
            kept.push_back(std::move(k));
        } else if (k.cell->row > row) {
            k.cell = member::findCell(kHouseholdGrid, k.cell->column, k.cell->row - 1);
            kept.push_back(std::move(k));
        }
    }
    keptCodes_ = std::move(kept);
    // The locks follow the new last entered row before the check is run on the shortened table.
    ChkInput(kHouseholdGrid);
    cmdChk_Click();
}

}  // namespace ostrand::member
