// frmFileRead, "保険者提出ファイル読込": the prefecture's intake of the
// insurers' submission files from a medium. The user browses a drive and
// folder, filters its submission files by form kind, collects those to
// read and starts the run, which checks each file, writes it into IN_DATA
// (older layouts widened) and lists the files that failed in the intake
// error log, shown in the log viewer.
#pragma once

#include <vector>

#include "exchange/FileBrowser.h"
#include "ui/ModalScreen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ostrand::exchange {

class ChosenFileList;

class frmFileRead : public ui::ModalScreen {
    Q_OBJECT
  public:
    // `drives` empty: the computer's drives.
    explicit frmFileRead(QWidget* opener = nullptr, std::vector<Drive> drives = {});

    FileBrowser* browser() const { return browser_; }

  protected:
    bool firstDisplay() override;

  private:
    void kindChosen(int index);
    // The chosen-file entry of a name of the file list: its full path.
    QString entryOf(const QString& name) const;
    void addAll();
    void cmdFileRead_Click();
    void BtnCtrl(bool enable);

    FileBrowser* browser_;
    QLabel* lblItem_;
    QGroupBox* fraFileRead0_;
    QComboBox* cmbFileKnd_;
    QPushButton* cmdAdd_;
    ChosenFileList* chosen_;
    QPushButton* cmdFileRead_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
