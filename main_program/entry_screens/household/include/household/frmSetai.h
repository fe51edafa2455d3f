// The household entry screen frmSetai: a household form on six grids, opened
// by the work-category dialog for a new form (new mode) and by the search
// screen for a stored one (modify, delete or inquiry), a fresh instance per
// opening.
#pragma once

#include <QHash>
#include <QPoint>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/EntryScreen.h"
#include "entry/StoringStep.h"
#include "entry/UndoRing.h"
#include "ostrand/HouseholdRecordText.h"
#include "ui/ControlTable.h"

namespace grid {
class GridControl;
struct TextTip;
}  // namespace grid

namespace ostrand::entry {
class ErrorListFrame;
}

namespace ostrand::household {

// What the undo ring keeps of the household on the screen.
struct HouseholdSnapshot {
    std::string line;  // header and household body
    household::PersonAges ages;
};

class frmSetai : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmSetai(QWidget* opener = nullptr);

    // The screen's own state, each false on a fresh instance.
    int32_t BackTabToLastCell = 0;
    bool PersonsRenumbered = false;
    bool ErrListInitDone = false;
    // Rows of the household check-message table fired by the last check run.
    int32_t FiredRowCount = 0;

    // The age shown for each person, by place in CurSetaiin.
    household::PersonAges CurSetaiinAge;
    // The record as last loaded or stored, which the change test compares
    // with: the whole record line and the ages.
    std::string BaseLine;
    household::PersonAges BaseSetaiinAge;

    grid::GridControl& ssSetai(int index) const {
        return *ssSetai_[static_cast<std::size_t>(index)];
    }

    // Loading in the work mode its opener set; false after its message.
    bool Form_Load() override;
    bool InitDisp();
    bool BtnCtrl();
    void SSSetFocus();
    void SSReDraw(bool i_blnReDraw);
    bool ClearType() override;
    bool CreateGrids(bool i_blnSSAllClear);
    void ChkInput(int i_intIndex);
    // The record in memory onto the grids, and the grids back into it; false
    // after the message that says why.
    bool DispData();
    bool SetData() override;
    // Keeps the record in memory as the newest snapshot of the undo ring (the
    // end of a successful check run); the first after a reset also renews
    // the baseline outside new mode.
    void pushHistory();
    // The check run: grids into the record, the household checks, the error
    // list, a snapshot; without the final colouring while SilentCheck holds.
    // True when the grids went into the record, whatever the checks found.
    bool cmdChk_Click();
    // Prints the form on screen: a check run, the one-line list file, then
    // the print dispatcher with the screen busy meanwhile. Nothing is printed
    // when the grids could not be taken or the list file not written.
    void cmdPrint_Click();
    // Fills the error list from the last check (or empties and hides it);
    // false after a reported failure.
    bool DispErrList(bool show);
    // Chooses every listed entry and colours every cell they concern.
    void cmdErrALL_Click();
    entry::ErrorListFrame& errorList() const { return *errList_; }
    // Undo (0) or redo (1): the snapshot back on the screen.
    void cmdHistory_Click(int index);

    // The cell events of the input grids, the grid index first. Leaving a
    // cell scrolls the input area and formats the texts of the cell left
    // and the cell entered; old cell (-1, -1) prepares a cell just made
    // active. A value wider than its field is never cut.
    void ssSetai_LeaveCell(int index, int col, int row, int newCol, int newRow);
    void ssSetai_Click(int index, int col, int row);
    // Tab or Enter on a grid's last input cell, Shift+Tab on its first,
    // take the focus to the next grid or button, or the one before.
    void ssSetai_KeyDown(int index, int keyCode, int shift, bool* swallow);
    void ssSetai_KeyUp(int index, int keyCode);
    void ssSetai_GotFocus(int index);
    void ssSetai_LostFocus(int index);
    // A cell's tip: its item code ("D05-3").
    void ssSetai_TextTipFetch(int index, int col, int row, grid::TextTip* tip);
    // Any change of a person cell re-locks the rows after the persons.
    void ssSetai_Change(int index);
    // The "削" button of a person row: the rows below move up, then a
    // full check run.
    void ssSetai_ButtonClicked(int index, int col, int row);

    // How far the last check run went; a form is written only after a
    // completed one.
    entry::CheckRun LastCheckRun;
    // The required items of a household (A05 to A09, the householder's D02
    // and D03); false after the message, with the cursor on the failing cell.
    bool ChkHissuItem() override;
    // True when the record in memory equals the baseline (always false in
    // modify mode after persons were renumbered).
    bool ChangeChk() override;
    // Register (new and modify mode): the check run, the write, then an empty
    // form (new mode) or the next listed form.
    void cmdSave_Click();
    // Delete (delete mode): the form marked deleted, then the next listed form.
    void cmdDel_Click();

  protected:
    bool firstDisplay() override;
    bool event(QEvent* event) override;
    entry::CheckRun checkRun() override;
    std::string shownFormLine() const override;
    void restoreForm(const std::string& line) override;
    void selectAllFindings() override;
    bool personsRenumbered() const override { return PersonsRenumbered; }
    void formStored() override { PersonsRenumbered = false; }

  private:
    void buildErrorList();
    void cmdErrList_Click();
    void hsbCyosa_Change(int value);
    void cmdList_Click();
    void cmdCal_Click();
    void setLevyYearTexts();
    bool errListShown() const;
    void placeLabelsBesideErrList(bool listShown);
    void connectCellEvents();
    void setRowAge(int row);
    // A person row holds data when a cell of columns 3 to 17 is not blank
    // (nor "0", with zeroIsEmpty); the last such row, 1 when none.
    bool personRowHoldsData(int row, bool zeroIsEmpty) const;
    int lastFilledPersonRow() const;
    QPoint firstInputCell(int index) const;
    QPoint lastInputCell(int index) const;
    void enterGrid(int index, int col, int row);

    ui::Controls controls_;
    std::array<grid::GridControl*, 6> ssSetai_{};
    std::array<grid::GridControl*, 6> ssSeqSetai_{};
    std::array<grid::GridControl*, 6> ssErrCntSetai_{};
    entry::ErrorListFrame* errList_ = nullptr;
    // Stored codes no list item matched, written back while their cells
    // still show the out-of-range item.
    std::vector<household::KeptCode> keptCodes_;
    int64_t basicDeductionYen_ = 0;
    entry::UndoRing<HouseholdSnapshot> history_;
    // The designed places of the labels beside the error list.
    QHash<const QWidget*, int> designedX_;
};

// Registers the household screen under its name "frmSetai".
void registerHouseholdScreens();

}  // namespace ostrand::household
