// The prefecture's attachment-sheet screen: the insurer forms and, per
// group, the household and member forms received in IN_DATA, beside the
// entered current numbers of insurers, households and members; the print
// checks each group's entry against its rate, writes the sheet's list line
// and prints it. The list file keeps the entries for the next opening.
#pragma once

#include <array>

#include "SheetScreen.h"

namespace ostrand::sheets {

class frmAppendKmIdSe : public SheetScreen {
    Q_OBJECT
  public:
    explicit frmAppendKmIdSe(QWidget* opener = nullptr);

    grid::GridControl& ssList(int index) const { return *ssList_[static_cast<std::size_t>(index)]; }
    // True when the focus is to enter the insurer grid or the member grid
    // at its last entry cell.
    bool backFlag() const { return backFlag_; }

    bool InitDisp() override;
    bool DispData();
    bool ChkInput();

  protected:
    void print() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void gridGotFocus(int index);
    void gridKeyDown(int index, int keyCode, int shift, bool* swallow);
    void enter(int index, int col, int row);
    void restoreEntries();

    std::array<grid::GridControl*, 5> ssList_{};
    bool backFlag_ = false;
};

}  // namespace ostrand::sheets
