// The insurer picker: the insurers of the prefecture chosen on the settings
// screen, with a mark per form kind they are surveyed for. "決定" hands the
// chosen insurer's number, name, group and target flags to the settings
// screen; "戻る" hands nothing back.
#pragma once

#include <string>

#include "ui/ModalScreen.h"

class QPushButton;

namespace grid {
class GridControl;
}

namespace ostrand::nav {

class frmConfig;

class frmSelectHokensya : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmSelectHokensya(frmConfig* config);

    // Lists the insurers whose key begins with the prefecture number.
    bool DispData(const std::string& prefectureNo);

    int dataRows() const { return dataRows_; }
    // Grid row of the insurer chosen by a click; 0 none.
    int chosenRow() const { return chosenRow_; }

  protected:
    bool firstDisplay() override;

  private:
    void listClicked(int col, int row);
    void paintRows(int chosen);
    void handOver();

    frmConfig* config_;
    grid::GridControl* ssList_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    int dataRows_ = 0;
    int chosenRow_ = 0;
    int chosenEntry_ = -1;
};

}  // namespace ostrand::nav
