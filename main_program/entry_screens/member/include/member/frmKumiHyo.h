// The member entry screen frmKumiHyo: a member form on six grids, opened by
// the work-category dialog for a new form (new mode) and by the search
// screen for a stored one (modify, delete or inquiry), a fresh instance per
// opening.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/EntryScreen.h"
#include "entry/UndoRing.h"
#include "ostrand/MemberRecordText.h"
#include "ui/ControlTable.h"

namespace grid {
class GridControl;
}

namespace ostrand::entry {
class ErrorListFrame;
}

namespace ostrand::member {

// What the undo ring keeps of the form on the screen; the ages are computed
// again when a snapshot is restored.
struct KumiSnapshot {
    member::MemberRecord record;
};

class frmKumiHyo : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmKumiHyo(QWidget* opener = nullptr);
    ~frmKumiHyo() override;

    // The screen's state, each false on a fresh instance.
    bool HouseholdTabJump = false;
    // Rows the check driver fired in the last check run.
    int32_t CheckFiredCount = 0;

    // The record the change test compares with, and the ages on show.
    member::MemberRecord KumiBaseline;
    member::EntryAges BaselineAgeTexts;
    std::string MemberAgeText;
    member::EntryAges EntryAgeTexts;

    grid::GridControl& ssKumi(int index) const { return *ssKumi_[static_cast<std::size_t>(index)]; }
    grid::GridControl& ssSeqKumi(int index) const {
        return *ssSeqKumi_[static_cast<std::size_t>(index)];
    }
    grid::GridControl& ssTitle(int block) const {
        return *ssTitle_[static_cast<std::size_t>(block - 1)];
    }
    entry::ErrorListFrame& errorList() const { return *errorList_; }

    // The opening in the work mode the opener set; run again by paging.
    // False after its message (the screen then closes without a question).
    bool Form_Load() override;
    bool InitDisp();
    bool BtnCtrl();
    void SSSetFocus();
    void SSReDraw(bool i_blnReDraw);
    bool CreateGrids(bool i_blnSSAllClear);
    // Locks the household rows below the one after the last filled row.
    void ChkInput(int i_intIndex);
    // True when the record equals the baseline.
    bool ChangeChk() override;
    // The record becomes the baseline; the undo ring is emptied.
    bool ClearType() override;
    // The record in memory onto the grids, and the grids back into it;
    // false after the message that says why.
    bool DispData();
    bool SetData() override;
    // The check run: grids into the record, the member checks, the error
    // list, a snapshot; the final colouring only while SilentCheck is clear.
    // True when it completed.
    bool cmdChk_Click();
    // The required items; false with the cursor on the first one missing.
    bool ChkHissuItem() override;
    // "登　録": required items, confirmation, a check run, the store; then
    // the next blank form (new) or the next listed form, or closing.
    void cmdSave_Click();
    // "削　除": the form stored marked deleted, then the next listed form.
    void cmdDel_Click();
    // Undo (0) or redo (1): the neighbouring snapshot back on the screen,
    // its ages computed again; the error list stays.
    void cmdHistory_Click(int index);
    // A check run, the one-line member print list, then the print
    // dispatcher, the screen busy meanwhile. Nothing is printed when the
    // grids could not be taken or the list file not written.
    void cmdPrint_Click();
    // The registered-form list, the screen busy while it is open.
    void cmdList_Click();

    // The input grids' events (grid index first).
    void ssKumi_LeaveCell(int index, int col, int row, int newCol, int newRow);
    void ssKumi_Click(int index, int col, int row);
    void ssKumi_GotFocus(int index);
    void ssKumi_KeyDown(int index, int keyCode, int shift, bool* swallow);
    // Removes the entry of a household row: the rows below close up, then
    // a check run.
    void ssKumi_ButtonClicked(int index, int col, int row);

    // How far the last check run went.
    entry::CheckRun LastCheckRun;

  protected:
    bool firstDisplay() override;
    bool event(QEvent* event) override;
    entry::CheckRun checkRun() override;
    std::string shownFormLine() const override;
    void restoreForm(const std::string& line) override;
    void selectAllFindings() override;

  private:
    void connectCellEvents();
    void setRowAge(int row);
    // The last household row with an entry (the age not counted); 0 none.
    int lastEnteredRow() const;
    bool rowHoldsEntry(int row, bool zeroIsEmpty) const;
    QPoint lastInputCell(int index) const;
    void enterCell(int index, int col, int row);
    void computeAges();
    void pushHistory();
    void resetEntryCells();
    bool markRow(int32_t tableRow, std::string& missingCode);

    ui::Controls controls_;
    std::array<grid::GridControl*, member::kGridCount> ssKumi_{};
    std::array<grid::GridControl*, member::kGridCount> ssSeqKumi_{};
    std::array<grid::GridControl*, member::kGridCount> ssErrCntKumi_{};
    std::array<grid::GridControl*, 4> ssTitle_{};
    std::unique_ptr<entry::ErrorListFrame> errorList_;
    std::vector<member::KeptCode> keptCodes_;
    entry::UndoRing<KumiSnapshot> history_;
};

// Registers the member screen under its name "frmKumiHyo".
void registerMemberScreens();

}  // namespace ostrand::member
