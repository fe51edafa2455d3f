// What the two attachment-sheet screens share: the fixed, centred window
// with the program caption and the heading "添付書作成", the frame of the
// sheet, the print button with its printer icon and "戻る" (Esc), the busy
// state of a print click (frame and buttons disabled, closing refused) and
// the grids' common look.
#pragma once

#include <QString>

#include "ui/ModalScreen.h"

class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace grid {
class GridControl;
}

namespace ostrand::sheets {

class SheetScreen : public ui::ModalScreen {
    Q_OBJECT
  public:
    // True while a print click runs.
    bool busy() const { return busy_; }
    // Whether the set-up succeeded.
    bool setUpOk() const { return setUpOk_; }

    // Enables the frame and the buttons unless busy.
    void BtnCtrl();

  public Q_SLOTS:
    // Closing (close box, Esc, "戻る") is refused while busy.
    void reject() override;

  protected:
    SheetScreen(const char* name, const QString& cancelTip, QWidget* opener);

    // The frame's layout, for the sheet's labels and grids.
    QVBoxLayout* sheet() const { return sheet_; }
    QGroupBox* frame() const { return fraTenpu_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    virtual bool InitDisp() = 0;
    // The print click between setting and clearing the busy state.
    virtual void print() = 0;

    bool firstDisplay() override;

    // A grid of the screen named `name`, its cells in the screen font and
    // its headings in `headingPoints`, without scroll bars.
    grid::GridControl* makeGrid(const char* name, int cols, int rows, double headingPoints);
    // Fixes a grid's size to its columns and rows.
    static void fitGrid(grid::GridControl* grid);
    // The window caption: the program title and the menu's version.
    static QString programCaption();

  private:
    void cmdPrint_Click();

    QGroupBox* fraTenpu_ = nullptr;
    QVBoxLayout* sheet_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool busy_ = false;
    bool setUpOk_ = false;
};

}  // namespace ostrand::sheets
