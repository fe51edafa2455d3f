// The household screen's cell events: what the six input grids do when the
// cursor leaves or enters a cell, on keys, clicks, focus changes, tips and
// the person rows' close-up buttons, and the focus handlers of the buttons
// that take part in the Tab walk.
#include <QPushButton>
#include <QScrollBar>
#include <optional>
#include <string>

#include "SetaiGridLayout.h"
#include "SetaiGridTexts.h"
#include "common/ErrorListFrame.h"
#include "common/FocusWatch.h"
#include "common/TabWalk.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "household/frmSetai.h"
#include "ostrand/HouseholdCellEdits.h"
#include "ostrand/HouseholdTotals.h"
#include "ostrand/ProgramState.h"
#include "ostrand/WorkMode.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::household {
namespace {

constexpr int kFirstPersonColumn = 3;  // D02; column 1 is the close-up button
// Clearing, moving and testing a person row run from column 3 to here, so the button and the
// person number in columns 1 and 2 stay with the row.
constexpr int kLastPersonColumn = 17;

// Which end of the input area the scroll bar goes to when the cursor
// enters column `col` of grid `index` while the error list covers its right
// part; nothing where the column is in sight.
enum class ScrollEnd { Left, Right };
std::optional<ScrollEnd> scrollFor(int index, int col, const QScrollBar& bar) {
    // Grid 0 never moves the bar. A col of -1, passed when the cursor goes to no cell, falls
    // through all the tests below and moves nothing either.
    if (index < 1 || index > kPersonGrid) return std::nullopt;
    const int lastCol = household::kGridShapes[static_cast<std::size_t>(index)].columns;
    // Beyond which column the left end hides the cell, and below which the
    // right end does.
    const int rightFrom = index == 1 ? 14 : index == kPersonGrid ? 15 : 9;
    // With the bar at its right end, grid 1 scrolls back for columns 1 to 4; at its left end, it
    // scrolls on from column 14.
    const int leftBelow = index == 1 ? 5 : index == kPersonGrid ? 7 : 2;
    if (bar.value() == bar.minimum())
        return col >= rightFrom ? std::optional(ScrollEnd::Right) : std::nullopt;
    if (bar.value() == bar.maximum())
        return col >= 1 && col < leftBelow ? std::optional(ScrollEnd::Left) : std::nullopt;
    // With the bar somewhere in between, just the first and the last column move it. In grid 1 the
    // last column does so only while the bar stands below ui::px(300).
    const bool nearLeft = index != 1 || bar.value() < ui::px(300);
    if (col == lastCol && nearLeft) return ScrollEnd::Right;
    if (col == 1) return ScrollEnd::Left;
    return std::nullopt;
}

}  // namespace

// One set of handlers serves all the grids, with the grid's index captured in each connection.
// Most paths meet in ssSetai_LeaveCell, which formats the cell left and prepares the cell entered.
// Qt drops the connections when the object returned by handlers() is destroyed.
void frmSetai::connectCellEvents() {
    for (int i = 0; i < kGridCount; ++i) {
        grid::GridControl* g = ssSetai_[static_cast<std::size_t>(i)];
        connect(g, &grid::GridControl::leaveCell, handlers(),
                [this, i](int col, int row, int newCol, int newRow, bool*) {
                    ssSetai_LeaveCell(i, col, row, newCol, newRow);
                });
        connect(g, &grid::GridControl::clicked, handlers(),
                [this, i](int col, int row) { ssSetai_Click(i, col, row); });
        connect(g, &grid::GridControl::keyDown, handlers(),
                [this, i](int keyCode, int shift, bool* swallow) {
                    ssSetai_KeyDown(i, keyCode, shift, swallow);
                });
        connect(g, &grid::GridControl::keyUp, handlers(),
                [this, i](int keyCode, int) { ssSetai_KeyUp(i, keyCode); });
        connect(g, &grid::GridControl::gotFocus, handlers(), [this, i] { ssSetai_GotFocus(i); });
        connect(g, &grid::GridControl::lostFocus, handlers(), [this, i] { ssSetai_LostFocus(i); });
        connect(g, &grid::GridControl::textTipRequested, handlers(),
                [this, i](int col, int row, grid::TextTip* tip) {
                    ssSetai_TextTipFetch(i, col, row, tip);
                });
        connect(g, &grid::GridControl::changed, handlers(),
                [this, i](int, int) { ssSetai_Change(i); });
        connect(g, &grid::GridControl::comboCloseUp, handlers(),
                [this, i](int, int, bool) { ssSetai_Change(i); });
        connect(g, &grid::GridControl::buttonClicked, handlers(),
                [this, i](int col, int row) { ssSetai_ButtonClicked(i, col, row); });
    }
    // A finding's cell picked from the error list is prepared as any cell
    // entered from outside its grid.
    connect(&errorList(), &entry::ErrorListFrame::enteringCell, handlers(),
            [this](int index, int col, int row) { ssSetai_LeaveCell(index, -1, -1, col, row); });
    // The first grid is left out of the Tab walk, in line with the key handling, which ignores
    // index 0.
    entry::chainTabWalk(controls_, std::span(ssSetai_).subspan(1));
    // Leaving the check button marks that the persons grid, entered from it
    // by Shift+Tab, puts the cursor on the last filled person's last cell;
    // leaving the buttons after it takes the mark back.
    controls_["cmdChk"]->installEventFilter(new entry::FocusWatch(
        handlers(), [this] { BackTabToLastCell = BackTabToLastCell != 0 ? 0 : 9; }));
    for (const char* name : {"cmdErrALL", "cmdPage0", "cmdPage1", "cmdSave", "cmdCancel"})
        controls_[QString::fromLatin1(name)]->installEventFilter(
            new entry::FocusWatch(handlers(), [this] { BackTabToLastCell = 0; }));
}

// Handles both halves of a cursor move. Callers with just one half pass 0 or -1 for the other: a
// click or a newly entered grid has no cell left, a lost focus has no cell entered. Each step
// therefore tests its own col and row before touching a cell.
void frmSetai::ssSetai_LeaveCell(int index, int col, int row, int newCol, int newRow) {
    // Scrolling comes before the test for an editable mode, so the entered column is brought into
    // sight while a household is merely viewed, too.
    if (errListShown()) {
        auto* bar = qobject_cast<QScrollBar*>(controls_["hsbCyosa"]);
        if (const std::optional<ScrollEnd> end = scrollFor(index, newCol, *bar))
            bar->setValue(*end == ScrollEnd::Left ? bar->minimum() : bar->maximum());
    }
    const WorkMode mode = currentWorkMode();
    if (!editable(mode)) return;
    const bool modify = mode == WorkMode::Modify;
    ScreenGridTexts texts(ssSetai_);
    const bool personRow = index == kPersonGrid && row >= 1 && row <= kPersonRows;

    // Entered cells are rewritten in Modify mode only; an empty optional means that the text stays
    // as it is.
    if (modify && newCol > 0 && newRow > 0) {
        if (const std::optional<std::string> entered = household::enteredCellText(
                index, newCol, newRow, texts.text(index, newCol, newRow)))
            texts.setText(index, newCol, newRow, *entered);
    }
    // Columns 6 to 8 hold the birth code, year and month. The age is worked out before
    // leftCellText may rewrite the cell, so it is based on the text as it was typed.
    const bool birthLeft = personRow && col >= 6 && col <= 8;
    if (birthLeft) setRowAge(row);
    if (col >= 1 && row >= 1) {
        if (const std::optional<std::string> left =
                household::leftCellText(index, col, row, texts.text(index, col, row), modify))
            texts.setText(index, col, row, *left);
    }
    // Modify mode sums the person totals again and stops here: the deduction, the tax base and the
    // width guard below belong to the other editable modes.
    if (modify) {
        if (index == kPersonGrid && col >= 1 && row >= 1) household::GetGoukei(texts);
        return;
    }
    const bool amountLeft = index == kPersonGrid && col >= 12;
    // The deduction runs before the width guard, so a tax base just written is measured in the
    // same move. Leaving the total row skips the deduction but is still measured.
    if (amountLeft && personRow) household::GetKisoKazei(texts, basicDeductionYen_);
    if (amountLeft || (index >= 2 && index <= 4)) household::ChkGoukeiLen(texts);
}

void frmSetai::setRowAge(int row) {
    const grid::GridControl& persons = *ssSetai_[kPersonGrid];
    // A text that has no CP932 form counts as empty, so personAge is called with an empty part
    // instead of the conversion failing here.
    const auto cp932 = [&persons, row](int col) {
        return ui::toCp932(persons.text(col, row)).value_or(std::string());
    };
    const std::string age = household::personAge(cp932(6), cp932(7), cp932(8));
    ScreenGridTexts(ssSetai_).setText(kPersonGrid, household::kAgeColumn, row, age);
}

void frmSetai::ssSetai_Click(int index, int col, int row) {
    const WorkMode mode = currentWorkMode();
    // 0, 0 names no cell left, so a click formats nothing and computes no age; it only prepares
    // the clicked cell and scrolls to it.
    if (editable(mode) && col > 0 && row > 0) ssSetai_LeaveCell(index, 0, 0, col, row);
}

// Columns 1 and 2 are not looked at, since the number alone does not make a person. With
// zeroIsEmpty a lone "0" counts as no data, but the comparison is by text, so "00" still does.
bool frmSetai::personRowHoldsData(int row, bool zeroIsEmpty) const {
    const grid::GridControl& persons = *ssSetai_[kPersonGrid];
    for (int col = kFirstPersonColumn; col <= kLastPersonColumn; ++col) {
        const QString text = persons.text(col, row).trimmed();
        if (!text.isEmpty() && !(zeroIsEmpty && text == QLatin1String("0"))) return true;
    }
    return false;
}

// Gaps are passed over: with rows 1 and 4 filled the answer is 4. An empty grid gives 1, so
// callers always get a valid row.
int frmSetai::lastFilledPersonRow() const {
    int last = 1;
    for (int row = 1; row <= kPersonRows; ++row)
        if (personRowHoldsData(row, false)) last = row;
    return last;
}

// The cell from which Shift+Tab leaves the grid, as column and row. Outside Modify, grid 1 starts
// at column 3 unless the text in column 2 begins with 5.
QPoint frmSetai::firstInputCell(int index) const {
    if (index == kPersonGrid) return {kFirstPersonColumn, 1};
    if (index == 1 && currentWorkMode() != WorkMode::Modify &&
        !ssSetai_[1]->text(2, 1).startsWith(QLatin1Char('5')))
        return {3, 1};
    return {1, 1};
}

// The cell from which Tab or Return leaves the grid. Outside Modify, grids 2 to 4 end at row 2,
// ahead of the totals in row 3.
QPoint frmSetai::lastInputCell(int index) const {
    const bool modify = currentWorkMode() == WorkMode::Modify;
    const grid::GridControl& g = *ssSetai_[static_cast<std::size_t>(index)];
    if (index != kPersonGrid) return {g.maxCols(), modify || index == 1 ? g.maxRows() : 2};
    // The row after the persons filled from row 1 without a gap.
    int filled = 0;
    while (filled < kPersonRows && personRowHoldsData(filled + 1, !modify)) ++filled;
    // With rows 1 to 3 filled the walk ends in row 4, which leaves one blank row for a further
    // person; with all rows filled it ends in the last one.
    return {kLastPersonColumn, std::min(filled + 1, kPersonRows)};
}

// The cell is set before the focus, because ssSetai_LostFocus leaves a grid at -1, -1 and
// ssSetai_GotFocus would then put grid 1 on its first cell. It is read back afterwards, since
// gaining the focus can move the cursor of the persons grid.
void frmSetai::enterGrid(int index, int col, int row) {
    grid::GridControl& g = *ssSetai_[static_cast<std::size_t>(index)];
    g.setActiveCell(col, row);
    g.setFocus(Qt::TabFocusReason);
    ssSetai_LeaveCell(index, -1, -1, g.activeCol(), g.activeRow());
}

void frmSetai::ssSetai_KeyDown(int index, int keyCode, int shift, bool* swallow) {
    if (index < 1 || index > kPersonGrid) return;
    grid::GridControl& g = *ssSetai_[static_cast<std::size_t>(index)];
    const QPoint at(g.activeCol(), g.activeRow());
    const bool back = keyCode == grid::keys::Tab && (shift & grid::keys::ShiftMask);
    // Return moves forward even with Shift held; just Tab changes direction with it. Any other key
    // is neither, and the grid handles it.
    const bool forward = keyCode == grid::keys::Return || (keyCode == grid::keys::Tab && !back);
    // The key moves the focus instead of the grid's cursor.
    if (forward && at == lastInputCell(index)) {
        *swallow = true;
        if (index == kPersonGrid) {
            controls_["cmdChk"]->setFocus(Qt::TabFocusReason);
            return;
        }
        const int next = index + 1;
        enterGrid(next, next == kPersonGrid ? kFirstPersonColumn : 1, 1);
    } else if (back && at == firstInputCell(index)) {
        *swallow = true;
        // Going back from the first grid leads to the error list's button if the list is shown and
        // the button enabled, otherwise to cmdCancel.
        if (index == 1) {
            QWidget* all = controls_["cmdErrALL"];
            const bool toAll = errListShown() && all->isEnabled();
            controls_[toAll ? "cmdErrALL" : "cmdCancel"]->setFocus(Qt::BacktabFocusReason);
            return;
        }
        const QPoint last = lastInputCell(index - 1);
        enterGrid(index - 1, last.x(), last.y());
    }
}

void frmSetai::ssSetai_KeyUp(int index, int keyCode) {
    if (index == kPersonGrid && keyCode == grid::keys::Delete) ChkInput(kPersonGrid);
}

void frmSetai::ssSetai_Change(int index) {
    if (index == kPersonGrid) ChkInput(kPersonGrid);
}

void frmSetai::ssSetai_GotFocus(int index) {
    ProgramState& s = state();
    const WorkMode mode = currentWorkMode();
    if (index < 1 || index > kPersonGrid || !editable(mode)) return;
    grid::GridControl& g = *ssSetai_[static_cast<std::size_t>(index)];
    // A nonzero ErrJumpTarget[0] means that a jump from the error list has chosen the cell, so the
    // usual start of grid 1 must not interfere.
    if (index == 1 && s.ErrJumpTarget[0] == 0) {
        if (g.activeCol() < 0 || g.activeRow() < 0) g.setActiveCell(1, 1);
        ssSetai_LeaveCell(index, -1, -1, g.activeCol(), g.activeRow());
    } else if (index == kPersonGrid && BackTabToLastCell == 9) {
        g.setActiveCell(kLastPersonColumn, lastFilledPersonRow());
        ssSetai_LeaveCell(index, -1, -1, g.activeCol(), g.activeRow());
    }
    // The mark and the jump target serve one focus change and are cleared here; left standing,
    // they would steer the next, unrelated entry.
    BackTabToLastCell = 0;
    s.ErrJumpTarget[0] = s.ErrJumpTarget[1] = s.ErrJumpTarget[2] = 0;
}

void frmSetai::ssSetai_LostFocus(int index) {
    grid::GridControl& g = *ssSetai_[static_cast<std::size_t>(index)];
    // The cell the focus leaves is left too: its text is formatted as on
    // any other move.
    if (index > 0 && g.activeCol() > 0 && g.activeRow() > 0)
        ssSetai_LeaveCell(index, g.activeCol(), g.activeRow(), -1, -1);
    // This has to follow ssSetai_LeaveCell, which needs the cell that was active. With no active
    // cell, grid 1 starts at column 1, row 1 when it is next entered.
    g.setActiveCell(-1, -1);
}

// The tip comes from the cell at the same place in ssSeqSetai_, not from the input grid. A blank
// text there, or a header cell, shows no tip.
void frmSetai::ssSetai_TextTipFetch(int index, int col, int row, grid::TextTip* tip) {
    tip->multiLine = 2;
    tip->text = col > 0 && row > 0
                    ? ssSeqSetai_[static_cast<std::size_t>(index)]->text(col, row).trimmed()
                    : QString();
    tip->show = !tip->text.isEmpty();
}

// Removes the person of the clicked row and closes the gap. With rows 1 to 5 filled and row 2
// clicked, the old rows 3 to 5 move to 2 to 4 and everything from row 5 down is cleared.
void frmSetai::ssSetai_ButtonClicked(int index, int col, int row) {
    if (index != kPersonGrid || col != 1 || row < 1 || row > kPersonRows) return;
    grid::GridControl& persons = *ssSetai_[kPersonGrid];
    // Taken before anything is cleared, since it marks the row that becomes surplus once the
    // others have moved up.
    const int last = lastFilledPersonRow();
    if (row <= last) {
        persons.setReDraw(false);
        persons.clearRange({kFirstPersonColumn, row, kLastPersonColumn, row});
        if (row < kPersonRows)
            persons.moveData({kFirstPersonColumn, row + 1, kLastPersonColumn, kPersonRows},
                             kFirstPersonColumn, row);
        persons.clearRange({kFirstPersonColumn, last, kLastPersonColumn, kPersonRows});
        persons.setReDraw(true);
    }
    ChkInput(kPersonGrid);
    cmdChk_Click();
    ScreenGridTexts texts(ssSetai_);
    // The totals are summed last, from the rows as they stand after the move and the checks.
    household::GetGoukei(texts);
}

}  // namespace ostrand::household
