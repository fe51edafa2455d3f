// The prefecture's insurer list: one row per insurer of the management
// table with its received forms, error counts, groups and marks, the
// totals line, sorting by the first five headings, the inquiry into one
// insurer's forms and the buttons to the insurer list file, the
// attachment sheet and the CSV output.
#pragma once

#include <memory>
#include <vector>

#include "ui/ModalScreen.h"
#include "ui/ScreenDirectory.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace grid {
class GridControl;
}

namespace ostrand::hoklist {
struct Row;
class RowOrder;
}  // namespace ostrand::hoklist

namespace ostrand::exchange {

class frmHokensyaList : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmHokensyaList(QWidget* opener = nullptr);
    ~frmHokensyaList() override;

    // Loads the management table and fills both grids; false after its
    // failure was shown.
    bool InitDisp();
    bool DispData();
    void BtnCtrl(bool enabled);

    grid::GridControl& list() const { return *ssList_; }
    grid::GridControl& totals() const { return *ssKei_; }

    // Closing gives the management table's records back.
    void done(int result) override;

  protected:
    bool firstDisplay() override;

  private:
    void buildGrids();
    void fillRows();
    void listClicked(int col, int row);
    void openChild(ui::ScreenName screen, QPushButton* button, bool inquiry);

    std::vector<hoklist::Row> rows_;  // in the order shown
    std::unique_ptr<hoklist::RowOrder> order_;
    int32_t highlighted_ = -1;  // table position of the picked insurer

    grid::GridControl* ssList_;
    grid::GridControl* ssKei_;
    QGroupBox* fraList_;
    QLabel* lblItem_;
    QLabel* lblMiteisyutu_;
    QLabel* lblWarning_;
    QPushButton* cmdOutCsv_;
    QPushButton* cmdAppend_;
    QPushButton* cmdCsv_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
