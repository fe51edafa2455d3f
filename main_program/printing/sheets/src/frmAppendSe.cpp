/*
 * Runs the screen on which an insurer enters one current count and prints its attachment sheet.
 * The constructor lays out three grids and leaves one cell open for entry; InitDisp writes the
 * captions, reads the management table again and ends in DispData, which fills the grids from the
 * settings and that table. print takes the group and both counts back from the grid cells, so what
 * is shown goes into the list line. The form kind in the program state picks the wording, the
 * count and the print kind, and has to be set before the screen opens.
 */
#include "frmAppendSe.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "SheetLines.h"
#include "SheetRows.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/CodeLists.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::sheets {
using namespace ostrand::ui;
namespace {

constexpr rows::Window kWindow{8790, 4245};
// Column widths, the row-heading column first.
constexpr int kInsurerColumns[] = {1560, 900, 1500, 4200};
// Four widths stand for heading column 0 and cells 1 to 3; the fixed cell addresses in the
// constructor, DispData and print rely on that number.
constexpr int kLineColumns[] = {1560, 1200, 2400, 2200};
// Higher than the row below because the entry column's heading takes two lines, the date above and
// the count's name under it.
constexpr int kLineHeadingHeight = 540;
// Goes into the grid's outer height in kControls and into setRowHeight in the constructor; the two
// have to agree or the row no longer fills the grid.
constexpr int kLineHeight = 420;
constexpr int kListNameLeft = 4500;

// The sheet's title and the form kind's caption share the frame's top
// line, the caption flush right; both are set at start.
constexpr ControlRow kControls[] = {
    rows::titleBar(kWindow),
    rows::sheetFrame(kWindow),
    {.name = "lblTenpu",
     .kind = ControlKind::Label,
     .parent = "fraTenpu",
     .left = rows::kSheetLeft,
     .top = 225,
     .width = 4200,
     .height = 255,
     .points = 11.25,
     .bold = true},
    {.name = "lblListName",
     .kind = ControlKind::Label,
     .parent = "fraTenpu",
     .left = kListNameLeft,
     .top = 225,
     .width = rows::kSheetLeft + rows::sheetWidth(kWindow) - kListNameLeft,
     .height = 255,
     .points = 11.25},
    rows::surveyLine(kWindow),
    rows::prefectureGrid(),
    rows::sheetGrid("ssList1", rows::kSheetLeft, 1320, rows::gridWidth(kInsurerColumns),
                    rows::gridHeight(0, 1)),
    rows::sheetGrid("ssList2", rows::kSheetLeft, 1770, rows::gridWidth(kLineColumns),
                    rows::gridHeight(kLineHeadingHeight, 1, kLineHeight)),
    rows::printButton(kWindow),
    rows::backButton(kWindow, "処理メニュー画面へ戻ります"),
};

constexpr PrintKind kHouseholdPrint = PrintKind::HouseholdSheet;
constexpr PrintKind kMemberPrint = PrintKind::MemberSheet;
constexpr const char* kGroupCodeKind = "hihokensya_kibo";

}  // namespace

// Cells are addressed as column, row, and ranges as left, top, right, bottom, so {2, 1, 3, 1}
// means columns 2 to 3 of row 1.
frmAppendSe::frmAppendSe(QWidget* opener) : SheetScreen("frmAppendSe", kControls, kWindow, opener) {
    lblListName_ = controls().get<QLabel>("lblListName");
    // The caption ends at the frame's right, however long.
    lblListName_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTenpu_ = controls().get<QLabel>("lblTenpu");

    // Prefecture, insurer, and the sheet's line with its entry cell.
    ssList_[0] = designPrefectureGrid();
    auto* insurer = ssList_[1] = designGrid("ssList1", kInsurerColumns, 1, 9.75);
    insurer->setText(0, 1, QStringLiteral("保険者番号"));
    insurer->setHeadingRowCount(0);
    auto* line = ssList_[2] = designGrid("ssList2", kLineColumns, 1, 9);
    line->setRowHeight(0, px(kLineHeadingHeight));
    line->setRowHeight(1, px(kLineHeight));
    line->setStaticCell({1, 1, 1, 1});
    // The upper limit has eight digits, the width of a count in the list line, where 1234 is
    // written as 00001234.
    line->setNumberCell({2, 1, 2, 1}, {0, 99999999, 0, true});
    line->setStaticCell({3, 1, 3, 1});
    line->setHAlign({1, 1, 1, 1}, grid::HAlign::Center);
    line->setHAlign({2, 1, 3, 1}, grid::HAlign::Right);
    // The entry line is left out of the static setting, which would take the number format from
    // its cell. Locking covers the whole of each grid, so the entry cell can be unlocked only
    // after this loop.
    for (grid::GridControl* g : ssList_) {
        if (g != line) g->setStaticCell(g->allCells());
        g->setLocked(g->allCells(), true);
    }
    line->setLocked({2, 1, 2, 1}, false);
    // Only the entry line takes the focus.
    insurer->setFocusPolicy(Qt::NoFocus);
    insurer->view()->setFocusPolicy(Qt::NoFocus);
    connect(line, &grid::GridControl::gotFocus, this, &frmAppendSe::makeEntryActive);
    connect(line, &grid::GridControl::keyDown, this, &frmAppendSe::entryKeyDown);
}

bool frmAppendSe::householdForm() const { return currentFormKind() == FormKind::Household; }

std::u8string frmAppendSe::listName() const {
    return std::u8string(u8"添付書（") + (householdForm() ? u8"世帯" : u8"組合員") +
           u8"調査用）リスト";
}

// The base class handles the event first. On activation the cursor goes to the entry cell, but the
// focus moves only when it is outside the entry grid, so an editor open there keeps it. A screen
// whose setup failed is left alone.
bool frmAppendSe::event(QEvent* event) {
    const bool handled = SheetScreen::event(event);
    if (event->type() == QEvent::WindowActivate && setUpOk()) {
        makeEntryActive();
        if (!ssList_[2]->isAncestorOf(focusWidget())) ssList_[2]->view()->setFocus();
    }
    return handled;
}

bool frmAppendSe::InitDisp() {
    ProgramState& s = state();
    return trapped({"frmAppendSe.InitDisp", u8"初期表示_添付書作成画面", u8"初期表示時失敗"}, [&] {
        const SettingsMirror& m = s.Settings;
        showSurveyLine();
        lblListName_->setText(fromCp932(s.ChosahyoCaption));
        const bool household = householdForm();
        lblTenpu_->setText(household ? QStringLiteral("ケルナ添付書（世帯調査用）")
                                     : QStringLiteral("ケルナ添付書（組合員調査用）"));
        surveyWord_ = sjis(household ? u8"世帯" : u8"組合員");
        // DispData does not write the entry cell, so this clearing is what empties it. It has to
        // come before DispData, whose texts it would remove.
        for (grid::GridControl* g : ssList_) g->clearRange(g->allCells());
        grid::GridControl& line = *ssList_[2];
        const QString word = fromCp932(surveyWord_);
        line.setText(0, 1, household ? QStringLiteral("世帯調査") : QStringLiteral("組合員調査"));
        line.setText(1, 0, QStringLiteral("群別"));
        // For the household form in the year 08 this gives 令和08年9月30日 on the first line and 現在世帯数
        // on the second.
        line.setText(2, 0,
                     fromCp932(s.ShownEraName + m["VAL_NENDO"] + sjis(u8"年9月30日")) +
                         QStringLiteral("\n現在") + word + QStringLiteral("数"));
        line.setText(3, 0, QStringLiteral("被調査") + word + QStringLiteral("数"));
        // Another copy of the program on the installation may have stored
        // forms since the menu counted them: the surveyed count is the
        // store's as the screen opens.
        if (!tz_TZLH_KnrTblGet(s.LastRtn) && s.LastRtn != 0) {
            // Reached only when the read fails with a code other than zero; an empty table is
            // caught later, in DispData.
            setPendingMessage("B0010", sjis(u8"管理情報"), "tzLH_KnrTblGet",
                              "RTN = " + std::to_string(s.LastRtn));
            tz_DispMsgBox();
            return false;
        }
        return DispData();
    });
}

bool frmAppendSe::DispData() {
    return trapped({"frmAppendSe.DispData", u8"データ表示", u8"DispData"}, [&] {
        ProgramState& s = state();
        const SettingsMirror& m = s.Settings;
        for (grid::GridControl* g : ssList_) g->setReDraw(false);
        ssList_[0]->setText(1, 1, fromCp932(prefectureText()));
        ssList_[1]->setText(1, 1, fromCp932(m["VAL_HOKENSYA_NO"]));
        ssList_[1]->setText(2, 1, QStringLiteral("保険者名"));
        ssList_[1]->setText(3, 1, fromCp932(m["VAL_HOKENSYA_NAME"]));
        std::string name;
        std::string failed;
        int32_t rtn = 0;
        const std::string code = m["VAL_HIHOKENSYA_KIBO"];
        // Without a name in the code table the code itself is shown: code 7 appears as "7". print
        // reads this cell, so the choice also settles the group byte in the list line.
        if (!tz_GetCodeName(kCodeTableName, kGroupCodeKind, code, 2, name, failed, rtn))
            name = code;
        ssList_[2]->setText(1, 1, fromCp932(name));
        // Without this check front() on an empty table would be undefined. The error goes to
        // trapped, which reports it under DispData's name and makes the setup fail.
        if (s.KnrTable.count < 1 || s.KnrTable.rows.empty())
            throw RuntimeError(rterr::SubscriptOutOfRange);
        const rec::KnrTblRec& own = s.KnrTable.rows.front();
        ssList_[2]->setText(
            3, 1, countText(householdForm() ? own.householdForm.records : own.memberForm.records));
        for (grid::GridControl* g : ssList_) g->setReDraw(true);
        return true;
    });
}

void frmAppendSe::makeEntryActive() { ssList_[2]->setActiveCell(2, 1); }

void frmAppendSe::entryKeyDown(int keyCode, int shift, bool* swallow) {
    grid::GridControl& line = *ssList_[2];
    if (line.activeCol() != 2 || line.activeRow() != 1) return;
    const bool back = keyCode == grid::keys::Tab && (shift & grid::keys::ShiftMask);
    // Return goes forward whatever modifiers are held, while Tab does so only with none; other
    // keys stay with the grid.
    const bool forward =
        keyCode == grid::keys::Return || (keyCode == grid::keys::Tab && shift == 0);
    if (!back && !forward) return;
    *swallow = true;
    // Leaves the entry cell before the focus goes; makeEntryActive brings the cursor back when the
    // grid gets the focus again.
    line.setActiveCell(1, 1);
    (back ? cancelButton() : printButton())->setFocus(Qt::TabFocusReason);
}

void frmAppendSe::print() {
    ProgramState& s = state();
    const std::u8string process = listName();
    const std::string name = sjis(process);
    trapped({"frmAppendSe.cmdPrint_Click", process, u8"cmdPrint_Click"}, [&] {
        const PrintKind kind = householdForm() ? kHouseholdPrint : kMemberPrint;
        const grid::GridControl& line = *ssList_[2];
        const std::string group = trimBlanks(cellText(line, 1, 1));
        // Runs before printLine, so a refused group leaves an existing list file as it was.
        if (!isOneByteGroup(group)) {
            // The line holds the group's name in one byte; correct its code
            // table entry first.
            setPendingMessage("B0010", sjis(u8"群別"), kGroupCodeKind,
                              "CODE = " + s.Settings["VAL_HIHOKENSYA_KIBO"]);
            tz_DispMsgBox();
            return false;
        }
        const SettingsMirror& m = s.Settings;
        const std::string text =
            insurerSheetLine({group, cellText(line, 2, 1), cellText(line, 3, 1), prefectureText(),
                              m["VAL_HOKENSYA_NO"], m["VAL_HOKENSYA_NAME"]});
        return printLine(name, kind, text);
    });
}

}  // namespace ostrand::sheets
