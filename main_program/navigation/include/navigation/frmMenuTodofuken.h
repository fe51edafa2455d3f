// The prefecture's processing menu: reading its insurers' submission files
// in, the insurer list, and saving the files for forwarding. "戻る" returns
// to the settings screen; "終了" (and Esc) ends the program.
#pragma once

#include <array>

#include "ui/ModalScreen.h"

class QLabel;
class QPushButton;
class QWidget;

namespace ostrand::nav {

class frmMenuTodofuken : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmMenuTodofuken(QWidget* parent = nullptr);

    bool InitDisp();
    void openWork(int index);

  protected:
    bool firstDisplay() override;

  private:
    void enableButtons(bool on);

    QWidget* body_ = nullptr;
    QLabel* lblItem_ = nullptr;
    std::array<QPushButton*, 3> cmdMenu_{};
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
};

}  // namespace ostrand::nav
