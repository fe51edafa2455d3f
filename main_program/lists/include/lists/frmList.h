// The registered-form list frmList: every live form of the current kind
// (household or member) of the insurer's store file, or on a prefecture
// installation of the picked insurer's received file, with the print of
// that list. Set-up and the one search run before the screen is shown; a
// screen whose search found nothing or failed is never shown.
#pragma once

#include "ui/ModalScreen.h"

class QLabel;
class QPushButton;

namespace grid {
class GridControl;
}

namespace ostrand::lists {

class HitList;

class frmList : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmList(QWidget* opener = nullptr);

    bool InitOk = false;
    bool PrintRunning = false;

    // Set-up and search with the wait cursor; InitOk.
    bool Form_Load();
    bool InitDisp();
    bool DispData();
    void BtnCtrl();
    // Writes the list file in the rows' present order and prints it.
    void cmdPrint_Click();

    grid::GridControl& list() const { return *ssList_; }

  public Q_SLOTS:
    // Closing (close box, Esc, "戻る"): refused while the list prints.
    void reject() override;

  protected:
    bool firstDisplay() override { return InitOk; }

  private:
    grid::GridControl* ssList_ = nullptr;
    HitList* hits_ = nullptr;
    QLabel* lblItem_ = nullptr;
    QLabel* lblListName_ = nullptr;
    QLabel* lblCnt_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    QWidget* fraList_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* picPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace ostrand::lists
