// The prefecture's processing menu: reading its insurers' submission files
// in, the insurer list, and saving the files for forwarding. "戻る" returns
// to the settings screen; "終了" (and Esc) ends the program.
#pragma once

#include <array>

#include "navigation/ProcessingMenu.h"

namespace ostrand::nav {

class frmMenuTodofuken : public ProcessingMenu {
    Q_OBJECT
  public:
    explicit frmMenuTodofuken(QWidget* parent = nullptr);

    bool InitDisp() override;
    void openWork(int index) override;

  private:
    void enableButtons(bool on);

    std::array<QPushButton*, 3> cmdMenu_{};
};

}  // namespace ostrand::nav
