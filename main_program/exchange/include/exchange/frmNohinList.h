// The insurer's submission file screen: the store files to combine (the
// own one first, others of the same insurer added from other terminals for
// the household and member forms), every form they hold with its marks,
// the place to save the submission file, and the run that writes it,
// records its date and copies it there and over the own store file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/ModalScreen.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace grid {
class GridControl;
}

namespace ostrand::ui {
class PathLabel;
}

namespace ostrand::exchange {

class frmNohinList : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmNohinList(QWidget* opener = nullptr);

    // Set-up of the screen; false after its failure was shown.
    bool InitDisp();
    // Loads one file's forms (file number as text) into the form list.
    bool DispData(const std::string& path, const std::string& fileNo, int32_t& count);
    void BtnCtrl();

  protected:
    bool firstDisplay() override;

  private:
    struct ListedFile {
        std::string path;  // code page 932
        int fileNo = 0;
    };
    // What the forms of one listed file carry: any mark, and any mismatch
    // of prefecture, insurer or group (which wins over a bad extraction
    // number in the warning).
    struct FileMarks {
        bool marked = false;
        bool mismatch = false;
    };

    void buildGrids();
    void fileClicked(int col, int row);
    void addFile();
    void removeFile();
    void chooseFolder();
    void runSubmission();
    void enableAll(bool on);
    void showWarning();
    void sortList();
    void showCount();
    bool isListed(const std::string& path) const;

    bool householdOrMember_ = false;
    int lastFileNo_ = 1;
    int listRows_ = 0;
    std::vector<ListedFile> files_;
    std::map<int, FileMarks> marks_;
    std::string target_;  // code page 932

    grid::GridControl* ssFile_;
    grid::GridControl* ssList_;
    QGroupBox* fraList_;
    QGroupBox* fraFileOut_;
    QLabel* lblCnt_;
    QLabel* lblWarning_;
    ui::PathLabel* lblFileName_;
    QPushButton* cmdInsert_;
    QPushButton* cmdDel_;
    QPushButton* cmdFileSelect_;
    QPushButton* cmdNohin_;
    QPushButton* picPrint_;
    QPushButton* cmdCancel_;
};

}  // namespace ostrand::exchange
