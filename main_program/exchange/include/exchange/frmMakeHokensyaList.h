// The insurer list file: the folder chosen through the picker, and the CSV
// of the management table the insurer list loaded, written whole into it
// and then shown in the log viewer.
#pragma once

#include <string>

#include "ui/ModalScreen.h"

class QPushButton;

namespace ostrand::ui {
class PathLabel;
}

namespace ostrand::exchange {

class frmMakeHokensyaList : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmMakeHokensyaList(QWidget* opener = nullptr);

    void BtnCtrl(bool enabled);

  protected:
    bool firstDisplay() override;

  private:
    void chooseFolder();
    void writeList();

    std::string target_;  // code page 932

    ui::PathLabel* lblFileName_;
    QPushButton* cmdFileSelect_;
    QPushButton* cmdOutCsv_;
    QPushButton* picOutCsv_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
