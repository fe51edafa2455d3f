// The insurer's processing menu: the form kind to work on (only the kinds
// the insurer is surveyed for), the counts of registered forms with and
// without findings, the date of each kind's submission file, and the five
// work screens of the chosen kind. "戻る" returns to the settings screen;
// "終了" (and Esc) ends the program.
#pragma once

#include <array>

#include "navigation/ProcessingMenu.h"

class QGroupBox;

namespace ostrand::nav {

class frmMenu : public ProcessingMenu {
    Q_OBJECT
  public:
    explicit frmMenu(QWidget* parent = nullptr);

    // First display and every refresh after a work screen.
    bool InitDisp() override;
    void BtnCtrl();
    // Choosing a kind (option index 0 insurer form, 1 household, 2 member).
    void chooseKind(int index);
    // Opens the work screen of a button and refreshes afterwards.
    void openWork(int index) override;

  protected:
    void done(int result) override;

  private:
    void showCounts();
    // The attachment sheet belongs to the chosen kind's submission, which
    // another copy of the program on the installation may have withdrawn
    // since this menu showed its date: true while the settings file still
    // records a date and the submission file stands. Otherwise the menu
    // shows what the files say and tells that the file is not there (a
    // refresh that fails closes the menu).
    bool submissionStands();

    bool loaded_ = false;
    bool syoriEnabled_ = false;
    QGroupBox* fraSyori_ = nullptr;
    std::array<QPushButton*, 3> optList_{};
    std::array<QPushButton*, 5> cmdMenu_{};
    std::array<QWidget*, 3> countRows_{};
    std::array<QWidget*, 3> dateRows_{};
    std::array<QLabel*, 6> lblCnt_{};
    std::array<QLabel*, 3> lblMakeDate_{};
};

}  // namespace ostrand::nav
