// What the two attachment-sheet screens share: the fixed, centred window
// with the program caption and the heading "添付書作成", laid out from the
// screen's control table (SheetRows.h holds the rows both share), the print
// button with its printer icon and "戻る" (Esc), the busy state of a print
// click (frame and buttons disabled, closing refused) and the grids' common
// look.
#pragma once

#include <QString>
#include <span>

#include "ui/ControlTable.h"
#include "ui/ModalScreen.h"

class QPushButton;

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
    // A window of `width` by `height` twips inside, holding the controls
    // of `table` (with the rows of SheetRows.h).
    SheetScreen(const char* name, std::span<const ui::ControlRow> table, int width, int height,
                QWidget* opener);

    const ui::Controls& controls() const { return controls_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    virtual bool InitDisp() = 0;
    // The print click between setting and clearing the busy state.
    virtual void print() = 0;

    bool firstDisplay() override;

    // The table's grid named `name` with `rowCount` rows and a column for
    // each width of `columns` in twips (the row-heading column first), its
    // headings in `headingPoints`, without scroll bars.
    grid::GridControl* designGrid(const char* name, std::span<const int> columns, int rowCount,
                                  double headingPoints) const;
    // The window caption: the program title and the menu's version.
    static QString programCaption();

  private:
    void cmdPrint_Click();

    ui::Controls controls_;
    QWidget* fraTenpu_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool busy_ = false;
    bool setUpOk_ = false;
};

}  // namespace ostrand::sheets
