// The member entry screen frmKumiHyo: a member form on six grids, opened by
// the work-category dialog for a new form (new mode) and by the search
// screen for a stored one (modify, delete or inquiry), a fresh instance per
// opening.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/EntryScreen.h"
#include "ostrand/MemberRecordText.h"

namespace grid {
class GridControl;
}

namespace ostrand::member {

class frmKumiHyo : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmKumiHyo(QWidget* opener = nullptr);

    // The screen's state, each false on a fresh instance.
    bool HouseholdTabJump = false;

    // The ages on show: the member's and the household entries'.
    std::string MemberAgeText;
    member::EntryAges EntryAgeTexts;

    grid::GridControl& ssKumi(int index) const { return *ssKumi_[static_cast<std::size_t>(index)]; }
    grid::GridControl& ssSeqKumi(int index) const {
        return *ssSeqKumi_[static_cast<std::size_t>(index)];
    }
    grid::GridControl& ssTitle(int block) const {
        return *ssTitle_[static_cast<std::size_t>(block - 1)];
    }

    bool InitDisp() override;
    void SSSetFocus() override;
    void SSReDraw(bool i_blnReDraw);
    bool CreateGrids(bool i_blnSSAllClear) override;
    // Locks the household rows below the one after the last filled row.
    void ChkInput(int i_intIndex);
    // True when the record equals the baseline.
    bool ChangeChk() override;
    // The record in memory onto the grids, its household rows locked as
    // they are filled, and the grids back into it; false after the message
    // that says why.
    bool DispData() override;
    bool SetData() override;
    // The required items; false with the cursor on the first one missing.
    bool ChkHissuItem() override;

    // The input grids' events (grid index first).
    void ssKumi_LeaveCell(int index, int col, int row, int newCol, int newRow);
    void ssKumi_Click(int index, int col, int row);
    void ssKumi_GotFocus(int index);
    void ssKumi_KeyDown(int index, int keyCode, int shift, bool* swallow);
    // Removes the entry of a household row: the rows below close up, then
    // a check run.
    void ssKumi_ButtonClicked(int index, int col, int row);

  protected:
    bool SetCmb() override;
    void prepareStoredForm() override { computeAges(); }
    void formOpened() override;
    // A restored form's ages are computed again from its birth fields.
    entry::FormSnapshot shownForm() const override;
    void restoreForm(const entry::FormSnapshot& form) override;
    // The household count a register leaves behind is read again.
    void registerTried() override;

  private:
    void connectCellEvents();
    void setRowAge(int row);
    // The last household row with an entry (the age not counted); 0 none.
    int lastEnteredRow() const;
    bool rowHoldsEntry(int row, bool zeroIsEmpty) const;
    QPoint lastInputCell(int index) const;
    void enterCell(int index, int col, int row);
    void computeAges();
    void resetEntryCells();
    bool markRow(int32_t tableRow, std::string& missingCode);

    std::array<grid::GridControl*, member::kGridCount> ssKumi_{};
    std::array<grid::GridControl*, member::kGridCount> ssSeqKumi_{};
    std::array<grid::GridControl*, member::kGridCount> ssErrCntKumi_{};
    std::array<grid::GridControl*, 4> ssTitle_{};
    std::vector<member::KeptCode> keptCodes_;
};

// Registers the member screen under its name "frmKumiHyo".
void registerMemberScreens();

}  // namespace ostrand::member
