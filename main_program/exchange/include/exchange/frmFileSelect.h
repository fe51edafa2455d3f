// The picker of one folder or one file. The opener sets FileSelectMode (1 a
// folder, 0 a file), shows the picker modally (by the name "frmFileSelect"
// through the screen directory) and reads FileSelectPath once it has
// closed: empty when nothing was chosen. "決定" leaves the chosen path, as
// code page 932, and sets the mode back to 0; "戻る" leaves both untouched.
// The picker opens at the folder of its last choice in this run, else at
// the installation's output folder (OUT_DATA), never at the root by itself.
#pragma once

#include <vector>

#include "exchange/FileBrowser.h"
#include "ui/ModalScreen.h"

class QComboBox;
class QPushButton;

namespace ostrand::ui {
class PathLabel;
}

namespace ostrand::exchange {

class frmFileSelect : public ui::ModalScreen {
    Q_OBJECT
  public:
    // `drives` empty: the computer's drives.
    explicit frmFileSelect(QWidget* opener = nullptr, std::vector<Drive> drives = {});

    FileBrowser* browser() const { return browser_; }

  protected:
    bool firstDisplay() override;

  private:
    void BtnCtrl();
    void decide();

    bool folderMode_;
    FileBrowser* browser_;
    QComboBox* cmbFileKnd_;
    ui::PathLabel* lblFileDir_;
    ui::PathLabel* lblFileNm_;
    QPushButton* cmdOk_;
};

}  // namespace ostrand::exchange
