// The basic settings screen, the program's main window: user kind, survey
// era and year, prefecture and insurer; its register button stores them
// and its menu button opens the processing menu of the installation's kind.
// Closing it in any way takes the end path.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "navigation/BasicSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrand {
class CheckHost;
}

namespace ostrand::nav {

// What the insurer picker hands back to the screen.
struct PickedInsurer {
    QString number;
    QString name;
    int group = 0;
    int insurerFlag = 0;
    int householdFlag = 0;
    int memberFlag = 0;
};

class frmConfig : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmConfig(std::function<void()> endPath, QWidget* parent = nullptr);
    ~frmConfig() override;

    // The load: the lists and the caption, then the stored settings.
    bool InitDisp();
    bool IniRead();
    bool IniWrite();
    void BtnCtrl(bool enable);
    // False when the lists could not be filled: the window then closes as
    // soon as it is shown.
    bool setUpOk() const { return setUp_; }

    // What the screen shows, taken apart as it is stored.
    ShownSettings shownSettings() const;
    // The prefecture entry and the insurer number as they stand (the
    // household checks and the insurer picker read them).
    QString prefectureEntry() const;
    QString insurerNumber() const;
    void takeInsurer(const PickedInsurer& picked);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void btnCtrlOnce();
    void prefectureChanged();
    void yearChanged();
    void yearLeft();
    void insurerNumberChanged();
    void insurerNameChanged();
    void pickInsurer();
    void openMenu();
    bool menuYearUsable();

    std::function<void()> endPath_;
    std::unique_ptr<CheckHost> checkHost_;
    bool setUp_ = false;
    bool inBtnCtrl_ = false;
    bool btnCtrlAgain_ = false;

    QComboBox* cmbUser_ = nullptr;
    QComboBox* cmbNengo_ = nullptr;
    QLineEdit* txtNendo_ = nullptr;
    QComboBox* cmbTodoufuken_ = nullptr;
    QPushButton* cmdHokensya_ = nullptr;
    QLineEdit* txtHokensyaNo_ = nullptr;
    QLineEdit* txtHokensyaName_ = nullptr;
    QComboBox* cmbHokensyaKbn_ = nullptr;
    QComboBox* cmbGun_ = nullptr;
    QLabel* lblHS_ = nullptr;
    QLabel* lblSE_ = nullptr;
    QLabel* lblKI_ = nullptr;
    QPushButton* cmdUpdate_ = nullptr;
    QPushButton* cmdMenu_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
};

}  // namespace ostrand::nav
