// The prefecture's CSV screen frmOutCsvCiSe: for the insurer form or the
// household form it lists the forms of every insurer's received file and
// writes them all into one CSV file (insurer forms) or one pair (households
// and their persons) in a folder the user picks.
#pragma once

#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "ui/ModalScreen.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace grid {
class GridControl;
}

namespace ostrand::ui {
class PathLabel;
}

namespace ostrand::lists {

class HitList;
struct HitOrigin;

// Where a listed hit comes from.
struct CsvHitSource {
    std::string DataFile;  // the received file's name, without folder
    std::string HokensyaNo;
    std::string HokensyaName;
};

class frmOutCsvCiSe : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmOutCsvCiSe(QWidget* opener = nullptr);
    ~frmOutCsvCiSe() override;

    bool InitOk = false;
    bool CsvRunning = false;
    std::vector<rec::CyosaSearchRec> CsvHits;
    std::vector<CsvHitSource> CsvHitSources;

    // Set-up, then the insurer form chosen and searched; InitOk.
    bool Form_Load();
    bool InitDisp();
    void optList_Click(int index);
    void cmbList_Click();
    void cmdSearch_Click();
    bool DispData();
    void cmdFileSelect_Click();
    void cmdCsv_Click();
    void BtnCtrl();

    grid::GridControl& list() const { return *ssList_; }
    // The chosen output folder (ending in one '/'), empty when none.
    const std::string& outputFolder() const { return folder_; }

  public Q_SLOTS:
    // Closing (close box, Esc, "戻る"): refused during a CSV run.
    void reject() override;

  protected:
    bool firstDisplay() override { return InitOk; }

  private:
    std::string kind() const;
    QString optionCaption() const;
    void forgetFolder();
    void emptyCheckTables();

    grid::GridControl* ssList_ = nullptr;
    HitList* hits_ = nullptr;
    std::vector<HitOrigin> origins_;
    std::string folder_;
    QComboBox* cmbList_ = nullptr;
    QComboBox* cmbErrKbn_ = nullptr;
    QLabel* lblItem_ = nullptr;
    QLabel* lblCnt_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    ui::PathLabel* lblFileName_ = nullptr;
    QWidget* fraList_ = nullptr;
    QPushButton* optList_[2] = {};
    QPushButton* cmdSearch_ = nullptr;
    QPushButton* cmdFileSelect_ = nullptr;
    QPushButton* cmdCsv_ = nullptr;
    QPushButton* picCsv_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace ostrand::lists
