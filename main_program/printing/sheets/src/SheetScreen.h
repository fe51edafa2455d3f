// What the two attachment-sheet screens share: the fixed, centred window
// with the program caption and the heading "添付書作成", laid out from the
// screen's control table (SheetRows.h holds the rows both share), the
// survey line and the prefecture's grid, the print button with its printer
// icon and "戻る" (Esc), the busy state of a print click (frame and buttons
// disabled, closing refused), the grids' common look and the print of the
// sheet's list line.
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SheetRows.h"
#include "ostrand/PrintKinds.h"
#include "ui/ControlTable.h"
#include "ui/ModalScreen.h"

class QLabel;
class QPushButton;

namespace grid {
class GridControl;
}

namespace ostrand::sheets {

// A cell's text in code page 932.
std::string cellText(const grid::GridControl& g, int col, int row);
// A count as the sheets show it: "#,##0".
QString countText(int64_t n);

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
    // A window of the size `window` inside, holding the controls of
    // `table` (with the rows of SheetRows.h).
    SheetScreen(const char* name, std::span<const ui::ControlRow> table, const rows::Window& window,
                QWidget* opener);

    const ui::Controls& controls() const { return controls_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    // Fills the screen at its first showing, under the wait cursor; false
    // after the failure's message. Once filled, the grids' locked cells
    // are protected.
    virtual bool InitDisp() = 0;
    // The print click between setting and clearing the busy state.
    virtual void print() = 0;

    bool firstDisplay() override;

    // The table's grid named `name` with `rowCount` rows and a column for
    // each width of `columns` in twips (the row-heading column first), its
    // headings in `headingPoints`, without scroll bars.
    grid::GridControl* designGrid(const char* name, std::span<const int> columns, int rowCount,
                                  double headingPoints);

    // Shows the survey year, prefecture and insurer in the survey line.
    void showSurveyLine();
    // The prefecture's grid with its heading cell "都道府県": shown only, it
    // takes no focus.
    grid::GridControl* designPrefectureGrid();
    // Writes `line` (code page 932) as the list file of `kind` and prints
    // it; false after the message when the file could not be written or is
    // missing after all. `name` is the list's name in the messages.
    bool printLine(const std::string& name, PrintKind kind, std::string_view line);

  private:
    void cmdPrint_Click();

    QSize designed_;
    ui::Controls controls_;
    QWidget* fraTenpu_ = nullptr;
    QLabel* lblItem_ = nullptr;
    std::vector<grid::GridControl*> grids_;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool busy_ = false;
    bool setUpOk_ = false;
};

}  // namespace ostrand::sheets
