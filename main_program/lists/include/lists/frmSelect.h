// The form search screen frmSelect: the live forms of one kind from the
// insurer's store file, or on a prefecture installation from the picked
// insurer's received file; a row opens its form in the entry screen of the
// kind, with paging over the listed forms. Its two actions on the whole
// list are the bulk correction or deletion of the mismatched forms and the
// printing of the listed forms.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "SurveyRecords.h"
#include "ui/ModalScreen.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace grid {
class GridControl;
}

namespace ostrand::lists {

class HitList;

class frmSelect : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit frmSelect(QWidget* opener = nullptr);

    bool InitOk = false;
    bool PrintRunning = false;
    bool ListStale = false;
    bool KindListUsed = false;
    bool SkipNoDataNotice = false;

    // Stores the current record of a kind; the data store wrapper unless a
    // test puts a stand-in here.
    std::function<bool(const std::string& formKind, int32_t& rtn)> storeForm;

    // Set-up, the first search and the direct opening of the single
    // insurer form; InitOk (false: the screen is not to be shown).
    bool Form_Load();
    bool InitDisp();
    void cmbList_Click();
    void cmbErrKbn_Click();
    void cmdSearch_Click();
    bool DispData();
    void ssList_Click(int col, int row);
    void BtnCtrl();
    void cmdDel_Click();
    void cmdPrint_Click();

    grid::GridControl& list() const { return *ssList_; }

  public Q_SLOTS:
    // Closing (close box, Esc, "戻る"): refused while the list prints.
    void reject() override;

  protected:
    bool firstDisplay() override { return InitOk; }

  private:
    bool insurerSide() const;
    std::string chosenKind() const;
    // The hits of this screen's last search.
    std::span<const rec::CyosaSearchRec> searchHits() const;
    // SelectedKeys: the listed hits in display order.
    void selectListedKeys();
    void highlightRow(int row);
    // B0900 for an action on a list that may be out of date, then the
    // search again.
    void refuseStaleList(const QString& caption);
    // One form of the bulk run, under a hold of the store's lock; false
    // ends the run (its message pending or shown; none when the user
    // stopped waiting for the store, B0900 when for the configuration file).
    bool renewOne(const rec::CyosaSearchRec& hit, const std::string& caption, int& notStored,
                  bool& keptNamed);
    // Headers, widths and legends of the list of a form kind.
    void designList(const std::string& kind);
    // Empties the list and the two legends before a search or a new kind.
    void clearList();

    rec::CyosaSearchCond ownCondition_{};
    grid::GridControl* ssList_ = nullptr;
    HitList* hits_ = nullptr;
    QLabel* lblSagyouKbn_ = nullptr;
    QLabel* lblItem_ = nullptr;
    QLabel* lblListName_ = nullptr;
    QLabel* lblCnt_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    QWidget* fraList_ = nullptr;
    QComboBox* cmbList_ = nullptr;
    QComboBox* cmbErrKbn_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* picPrint_ = nullptr;
    QPushButton* cmdDel_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace ostrand::lists
