// frmFileSave, "提出用調査票ファイル保存": copies received submission files
// of the prefecture from IN_DATA into a folder of the user's choice,
// typically a medium to forward. The user picks a form kind, chooses files
// of that kind into the list to save, picks the destination folder and
// starts the copy.
#pragma once

#include <string>

#include "ui/ModalScreen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ostrand::ui {
class PathLabel;
}

namespace ostrand::exchange {

class ChosenFileList;

class frmFileSave : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmFileSave(QWidget* opener = nullptr);

  protected:
    bool firstDisplay() override;

  private:
    void kindChosen(int index);
    void addAll();
    void cmdFileSelect_Click();
    void cmdFileSave_Click();
    void BtnCtrl(bool enable);

    std::string destination_;  // code page 932
    QLabel* lblItem_;
    QGroupBox* fraFileSave0_;
    QGroupBox* fraFileSave1_;
    QComboBox* cmbFileKnd_;
    QListWidget* lstSelect_;
    QPushButton* cmdAdd_;
    ChosenFileList* chosen_;
    ui::PathLabel* lblFileName_;
    QPushButton* cmdFileSelect_;
    QPushButton* cmdFileSave_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
