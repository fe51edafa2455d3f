// The work-category dialog of the insurer's menu: new form, modify, delete
// or print registered forms of the chosen kind. It sets the work mode with
// the caption and colour that the next screens show, opens the entry or
// search screen, and stays open for the next work until "戻　る".
#pragma once

#include <array>

#include "ui/ModalScreen.h"

class QPushButton;

namespace ostrand::nav {

class frmSagyoKbn : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmSagyoKbn(QWidget* menu);

    void BtnCtrl();
    void doWork(int index);

  protected:
    bool firstDisplay() override;

  private:
    QWidget* menu_;
    std::array<QPushButton*, 4> cmdSagyo_{};
};

}  // namespace ostrand::nav
