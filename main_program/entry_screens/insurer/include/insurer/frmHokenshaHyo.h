// The insurer entry screen frmHokenshaHyo: the insurer form on three grids,
// opened by the work-category dialog for a new form (new mode) and by the
// search screen for a stored one (modify, delete or inquiry), a fresh
// instance per opening.
#pragma once

#include <array>

#include "common/EntryScreen.h"

namespace grid {
class GridControl;
}

namespace ostrand::insurer {

class frmHokenshaHyo : public entry::EntryScreen {
    Q_OBJECT
  public:
    explicit frmHokenshaHyo(QWidget* opener = nullptr);

    // The screen's own state, each false on a fresh instance.
    bool BackTabToLastCell = false;

    grid::GridControl& ssHokensha(int index) const {
        return *ssHokensha_[static_cast<std::size_t>(index)];
    }
    grid::GridControl& ssSeqHokensha(int index) const {
        return *ssSeqHokensha_[static_cast<std::size_t>(index)];
    }

    bool InitDisp() override;
    void SSSetFocus() override;
    void SSReDraw(bool i_blnReDraw);
    bool CreateGrids(bool i_blnSSAllClear) override;
    bool DispData() override;
    bool SetData() override;
    // True when the body on the grids' last reading equals the baseline's.
    bool ChangeChk() override;

    // The cell events of the three entry grids.
    void leaveCell(int index, int col, int row, int newCol, int newRow);
    void keyDown(int index, int keyCode, int shift, bool* swallow);

  protected:
    entry::FormSnapshot shownForm() const override;
    void restoreForm(const entry::FormSnapshot& form) override;
    void cmdCal_Click() override;

  private:
    void gotFocus(int index);
    void lostFocus(int index);
    void layOutInputArea();

    std::array<grid::GridControl*, 3> ssHokensha_{};
    std::array<grid::GridControl*, 3> ssSeqHokensha_{};
    std::array<grid::GridControl*, 3> ssErrCntHokensha_{};
    grid::GridControl* ssHeader_ = nullptr;
    grid::GridControl* ssTitle_ = nullptr;
};

// Registers the insurer screen under its name "frmHokenshaHyo".
void registerInsurerScreens();

}  // namespace ostrand::insurer
