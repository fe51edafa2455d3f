// The insurer entry screen frmHokenshaHyo: the insurer form on three grids,
// opened by the work-category dialog for a new form (new mode) and by the
// search screen for a stored one (modify, delete or inquiry), a fresh
// instance per opening.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/EntryScreen.h"
#include "entry/StoringStep.h"
#include "entry/UndoRing.h"
#include "ui/ControlTable.h"

namespace grid {
class GridControl;
}

namespace ostrand::entry {
class ErrorListFrame;
}

namespace ostrand::insurer {

class frmHokenshaHyo : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmHokenshaHyo(QWidget* opener = nullptr);

    // The screen's own state, each false on a fresh instance.
    bool BackTabToLastCell = false;
    int32_t CheckHitCount = 0;
    // The change baseline: the record line (header and body) as last read
    // or stored.
    std::string BaseLine;

    grid::GridControl& ssHokensha(int index) const {
        return *ssHokensha_[static_cast<std::size_t>(index)];
    }
    grid::GridControl& ssSeqHokensha(int index) const {
        return *ssSeqHokensha_[static_cast<std::size_t>(index)];
    }

    // Loading in the work mode its opener set; false after its message.
    bool Form_Load() override;
    bool InitDisp();
    bool BtnCtrl();
    void SSSetFocus();
    void SSReDraw(bool i_blnReDraw);
    bool ClearType() override;
    bool CreateGrids(bool i_blnSSAllClear);
    // The record in memory onto the grids, and the grids back into it; false
    // after the message that says why.
    bool DispData();
    bool SetData() override;
    // True when the body on the grids' last reading equals the baseline's.
    bool ChangeChk() override;
    // The check run: grids into the record, the insurer checks, the error
    // list and the check status, a snapshot, and unless SilentCheck holds
    // every finding's cells marked. How far it went.
    entry::CheckRun cmdChk_Click();
    void cmdCal_Click();
    // Prints the form on screen: a check run, the one-line list file, then
    // the print dispatcher, with the screen busy meanwhile. Nothing is
    // printed when the grids could not be taken or the list file not written.
    void cmdPrint_Click();
    // Undo (0) or redo (1): the snapshot back on the screen.
    void cmdHistory_Click(int index);

    // The cell events of the three entry grids.
    void leaveCell(int index, int col, int row, int newCol, int newRow);
    void keyDown(int index, int keyCode, int shift, bool* swallow);

  protected:
    bool firstDisplay() override;
    bool event(QEvent* event) override;
    entry::CheckRun checkRun() override { return cmdChk_Click(); }
    std::string shownFormLine() const override;
    void restoreForm(const std::string& line) override;
    void selectAllFindings() override;

    // Register and delete: after the confirmation, the store write (register
    // only after a completed check run); the screen closes after a
    // successful write and stays open with its entries otherwise.
    void cmdSave_Click();
    void cmdDel_Click();

  private:
    void gotFocus(int index);
    void lostFocus(int index);
    void pushHistory();
    void layOutInputArea();

    ui::Controls controls_;
    std::array<grid::GridControl*, 3> ssHokensha_{};
    std::array<grid::GridControl*, 3> ssSeqHokensha_{};
    std::array<grid::GridControl*, 3> ssErrCntHokensha_{};
    grid::GridControl* ssHeader_ = nullptr;
    grid::GridControl* ssTitle_ = nullptr;
    entry::ErrorListFrame* errList_ = nullptr;
    entry::UndoRing<std::string> history_;
};

// Registers the insurer screen under its name "frmHokenshaHyo".
void registerInsurerScreens();

}  // namespace ostrand::insurer
