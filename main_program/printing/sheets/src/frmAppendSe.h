// The insurer's attachment-sheet screen for the household or the member
// form (CurrentChosahyoKbn "2" or "3"): the prefecture, the insurer, its
// group and surveyed count, and the one entry of the current count as of
// 30 September; the print writes the sheet's list line and prints it.
#pragma once

#include <array>
#include <string>

#include "SheetScreen.h"

class QLabel;

namespace ostrand::sheets {

class frmAppendSe : public SheetScreen {
    Q_OBJECT
  public:
    explicit frmAppendSe(QWidget* opener = nullptr);

    grid::GridControl& ssList(int index) const { return *ssList_[static_cast<std::size_t>(index)]; }

    bool InitDisp() override;
    bool DispData();

  protected:
    void print() override;
    bool event(QEvent* event) override;

  private:
    void makeEntryActive();
    void entryKeyDown(int keyCode, int shift, bool* swallow);
    bool householdForm() const;
    // "添付書（世帯調査用）リスト" or the member form's.
    std::u8string listName() const;

    QLabel* lblListName_ = nullptr;
    QLabel* lblTenpu_ = nullptr;
    std::array<grid::GridControl*, 3> ssList_{};
    std::string surveyWord_;
};

}  // namespace ostrand::sheets
