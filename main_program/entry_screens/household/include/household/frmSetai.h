// The household entry screen frmSetai: a household form on six grids, opened
// by the work-category dialog for a new form (new mode) and by the search
// screen for a stored one (modify, delete or inquiry), a fresh instance per
// opening.
#pragma once

#include <QHash>
#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

#include "common/EntryScreen.h"
#include "ostrand/HouseholdRecordText.h"

namespace grid {
class GridControl;
struct TextTip;
}  // namespace grid

namespace ostrand::household {

class frmSetai : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmSetai(QWidget* opener = nullptr);

    // The screen's own state, each false on a fresh instance.
    int32_t BackTabToLastCell = 0;
    bool PersonsRenumbered = false;
    bool ErrListInitDone = false;

    // The age shown for each person, by place in CurSetaiin.
    household::PersonAges CurSetaiinAge;

    grid::GridControl& ssSetai(int index) const {
        return *ssSetai_[static_cast<std::size_t>(index)];
    }

    bool InitDisp() override;
    void SSSetFocus() override;
    void SSReDraw(bool i_blnReDraw);
    bool CreateGrids(bool i_blnSSAllClear) override;
    void ChkInput(int i_intIndex);
    bool DispData() override;
    bool SetData() override;
    // The required items of a household (A05 to A09, the householder's D02
    // and D03); false after the message, with the cursor on the failing cell.
    bool ChkHissuItem() override;
    // True when the record in memory equals the baseline (always false in
    // modify mode after persons were renumbered).
    bool ChangeChk() override;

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

  protected:
    // The basic deduction the totals need.
    bool readSettings() override;
    bool SetCmb() override;
    void prepareStoredForm() override;
    void formOpened() override;
    entry::FormSnapshot shownForm() const override;
    void restoreForm(const entry::FormSnapshot& form) override;
    void checkRunEnded() override;
    bool personsRenumbered() const override { return PersonsRenumbered; }
    void formStored() override { PersonsRenumbered = false; }
    void cmdCal_Click() override;

  private:
    void layOutErrorList();
    void cmdErrList_Click();
    void hsbCyosa_Change(int value);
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

    std::array<grid::GridControl*, 6> ssSetai_{};
    std::array<grid::GridControl*, 6> ssSeqSetai_{};
    std::array<grid::GridControl*, 6> ssErrCntSetai_{};
    // Stored codes no list item matched, written back while their cells
    // still show the out-of-range item.
    std::vector<household::KeptCode> keptCodes_;
    int64_t basicDeductionYen_ = 0;
    // The designed places of the labels beside the error list.
    QHash<const QWidget*, int> designedX_;
};

// Registers the household screen under its name "frmSetai".
void registerHouseholdScreens();

}  // namespace ostrand::household
