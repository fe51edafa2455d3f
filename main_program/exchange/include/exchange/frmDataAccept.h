// frmDataAccept, "データ受付": the insurer's reception of an input file of
// survey forms of the kind in work. The reception program stores the
// forms in place of the kind's store file (kept aside until the new one is
// in place), the program's own checks set their status again, the
// reception log gets the program's counts and is shown; the kind's
// submission file is withdrawn once the store was replaced, and kept when
// the run leaves the store as it was.
#pragma once

#include "ui/ModalScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace ostrand::exchange {

class frmDataAccept : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmDataAccept(QWidget* parent = nullptr);

  protected:
    bool firstDisplay() override;

  private:
    void inputChanged();
    void cmdFileSelect_Click();
    void cmdDataAccept_Click();
    // The reception on the input file, with the submission's withdrawal;
    // false when the screen stays.
    bool receive(const std::string& inputPath);
    // Enables or disables the controls and the window while a run is on.
    void BtnCtrl(bool enable);

    QLabel* lblItem_;
    QLabel* lblListName_;
    QGroupBox* fraMenu_;
    QLineEdit* txtIn_;
    QPushButton* cmdFileSelect_;
    QPushButton* cmdDataAccept_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
