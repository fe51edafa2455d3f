/*
 * Lets the user enter the prefecture's insurer, household and member counts beside the received
 * ones, then checks and prints them. InitDisp clears the grids, fetches the survey record and
 * calls DispData, which shows the received counts and restores earlier entries from the last list
 * file. print() checks the group entries, gathers 36 cells in record order and hands the line to
 * printLine; restoreEntries relies on that same order. Focus handlers chain the grids and buttons
 * into one round, with backFlag_ telling a grid that it is being entered backwards.
 */
#include "frmAppendKmIdSe.h"

#include <QEvent>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

#include "GroupRates.h"
#include "SheetLines.h"
#include "SheetRows.h"
#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::sheets {
using namespace ostrand::ui;
namespace {

constexpr PrintKind kPrefecturePrint = PrintKind::PrefectureSheet;
// The values index ssList_ and match the digit in the control names ssList0 to ssList4. Their
// order counts: Members must directly follow Households, because code adds the survey number 0 or
// 1 to Households.
enum Grid { Prefecture, Insurers, Received, Households, Members };
constexpr int kGroups = 5;
constexpr int kTotalRow = 6;

constexpr rows::Window kWindow{8235, 9225};
// Column widths, the row-heading column first: the insurers as of 30
// September and the insurer forms received; the groups.
constexpr int kCountColumns[] = {2900, 1500, 1500, 1500};
constexpr int kGroupColumns[] = {600, 2300, 2300, 2000};
constexpr int kGroupHeadingHeight = 540;
// The survey's caption stands to the left of its group grid.
constexpr int kSurveyWidth = 420;
constexpr int kGroupLeft = rows::kSheetLeft + kSurveyWidth;
// At 15 twips to a pixel, as twipsOf counts, this is 2 + 36 + 6 * 22 = 170 pixels, or 2550 twips.
constexpr int kGroupHeight = rows::gridHeight(kGroupHeadingHeight, kTotalRow);
constexpr int kHouseholdTop = 2550;
// The household grid starts at 2550 and is 2550 high, so it ends at 5100 and leaves a gap of 90
// twips.
constexpr int kMemberTop = 5190;

// As high as the group grid beside it; the captions passed in break after each character so that
// they read downwards in the narrow label.
constexpr ControlRow surveyCaption(const char* name, const char* caption, int top) {
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = caption,
            .parent = "fraTenpu",
            .left = rows::kSheetLeft,
            .top = top,
            .width = kSurveyWidth,
            .height = kGroupHeight,
            .points = rows::kPoints,
            .bordered = true,
            .centred = true};
}

// "群別" over the group headings, inside the grid's frame line.
constexpr ControlRow groupCaption(const char* name, const char* grid) {
    // One pixel is 15 twips, so the label starts at 15 and measures 585 by 525, which leaves the
    // grid's frame line visible and ends with the heading cell at 600 and 540.
    constexpr int line = rows::twipsOf(1);
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = "群別",
            .parent = grid,
            .left = line,
            .top = line,
            .width = kGroupColumns[0] - line,
            .height = kGroupHeadingHeight - line,
            .centred = true};
}

// The tops are fixed numbers while the heights follow from the rows: ssList1 starts at 1320, is
// 690 high and ends at 2010, and ssList2 starts at 2100. A change in rows or row height therefore
// means moving the tops below it by hand. Each parent stands before the controls placed in it.
constexpr ControlRow kControls[] = {
    rows::titleBar(kWindow),
    rows::sheetFrame(kWindow),
    {.name = "Label1",
     .kind = ControlKind::Label,
     .caption = "ケルナ添付書",
     .parent = "fraTenpu",
     .left = rows::kSheetLeft,
     .top = 225,
     .width = rows::sheetWidth(kWindow),
     .height = 255,
     .points = 11.25,
     .bold = true},
    rows::surveyLine(kWindow),
    rows::prefectureGrid(),
    rows::sheetGrid("ssList1", rows::kSheetLeft, 1320, rows::gridWidth(kCountColumns),
                    rows::gridHeight(rows::kRowHeight, 1)),
    rows::sheetGrid("ssList2", rows::kSheetLeft, 2100, rows::gridWidth(kCountColumns),
                    rows::gridHeight(0, 1)),
    rows::sheetGrid("ssList3", kGroupLeft, kHouseholdTop, rows::gridWidth(kGroupColumns),
                    kGroupHeight),
    groupCaption("Text1", "ssList3"),
    surveyCaption("lblSetaiCyosa", "世\n帯\n調\n査", kHouseholdTop),
    rows::sheetGrid("ssList4", kGroupLeft, kMemberTop, rows::gridWidth(kGroupColumns),
                    kGroupHeight),
    groupCaption("Text2", "ssList4"),
    surveyCaption("lblKumiaiinCyosa", "組\n合\n員\n調\n査", kMemberTop),
    rows::printButton(kWindow),
    rows::backButton(kWindow, "登録保険者一覧画面へ戻ります"),
};

// A group grid's received counts: files (column 1) and forms (column 3).
struct GroupCounts {
    // Both point into the survey record and are not copies; each is read for kGroups entries,
    // group A first.
    const int32_t* files;
    const int32_t* forms;
};

}  // namespace

frmAppendKmIdSe::frmAppendKmIdSe(QWidget* opener)
    : SheetScreen("frmAppendKmIdSe", kControls, kWindow, opener) {
    ssList_[Prefecture] = designPrefectureGrid();

    auto* insurers = ssList_[Insurers] = designGrid("ssList1", kCountColumns, 1, 9);
    auto* received = ssList_[Received] = designGrid("ssList2", kCountColumns, 1, 9);
    const QString insurerHeadings[] = {QStringLiteral("総数"), QStringLiteral("市町村"),
                                       QStringLiteral("国保組合")};
    for (int c = 1; c <= 3; ++c) insurers->setText(c, 0, insurerHeadings[c - 1]);
    received->setText(0, 1, QStringLiteral("保 険 者 調 査  調 査 票 枚 数"));
    received->setHeadingRowCount(0);
    insurers->setNumberCell(insurers->allCells(), {0, 999, 0, true});
    received->setStaticCell(received->allCells());
    for (grid::GridControl* g : {insurers, received})
        g->setHAlign(g->allCells(), grid::HAlign::Right);

    const char* groupNames[] = {"A", "B", "C", "D", "E"};
    for (int index : {Households, Members}) {
        const bool household = index == Households;
        auto* g = ssList_[static_cast<std::size_t>(index)] =
            designGrid(household ? "ssList3" : "ssList4", kGroupColumns, kTotalRow, 9);
        g->setRowHeight(0, px(kGroupHeadingHeight));
        for (int r = 1; r <= kGroups; ++r) g->setText(0, r, QString::fromLatin1(groupNames[r - 1]));
        g->setText(0, kTotalRow, QStringLiteral("計"));
        g->setText(1, 0, QStringLiteral("調査票作成保険者数"));
        g->setText(3, 0,
                   household ? QStringLiteral("被調査世帯数") : QStringLiteral("被調査組合員数"));
        // All cells become static first and column 2 then becomes number cells; in the other order
        // the entries would end up static.
        g->setStaticCell(g->allCells());
        g->setNumberCell({2, 1, 2, kTotalRow}, {0, 99999999, 0, true});
        // The grid itself keeps the total of column 2, from rows 1 to 5 into row 6. The totals of
        // columns 1 and 3 are written by DispData.
        g->setSum(2, kTotalRow, {grid::CellRange{2, 1, 2, kGroups}});
        g->setHAlign(g->allCells(), grid::HAlign::Right);
        QWidget* caption =
            controls()[household ? QStringLiteral("Text1") : QStringLiteral("Text2")];
        // The label lies over the grid's corner heading, so it needs a filled background of its
        // own to hide what is beneath.
        caption->setAutoFillBackground(true);
        setBackColor(caption, buttonFace());
    }

    for (int i = 0; i < 5; ++i) {
        grid::GridControl* g = ssList_[static_cast<std::size_t>(i)];
        if (i == Insurers) {
            g->setLocked(g->allCells(), false);
        } else {
            // Locks everything, then opens column 2 for the five groups, which leaves the total
            // row locked. The locks matter once firstDisplay has protected the grids.
            g->setLocked(g->allCells(), true);
            if (i >= Households) g->setLocked({2, 1, 2, kGroups}, false);
        }
        // The prefecture's grid takes no focus, so it needs neither handler.
        if (i == Prefecture) continue;
        connect(g, &grid::GridControl::gotFocus, this, [this, i] { gridGotFocus(i); });
        connect(g, &grid::GridControl::keyDown, this, [this, i](int key, int shift, bool* swallow) {
            gridKeyDown(i, key, shift, swallow);
        });
    }
    // The entries take the focus first (not the print button, whose leaving
    // would set the back flag).
    insurers->view()->setFocus();
    printButton()->installEventFilter(this);
    cancelButton()->installEventFilter(this);
}

bool frmAppendKmIdSe::eventFilter(QObject* watched, QEvent* event) {
    // Only notes which way the focus goes. Leaving the print button sets the flag, so that
    // Shift+Tab into the member grid lands on its last entry; leaving the return button clears it,
    // so that the insurers start at their first cell.
    if (event->type() == QEvent::FocusOut) {
        if (watched == printButton()) backFlag_ = true;
        if (watched == cancelButton()) backFlag_ = false;
    }
    // The event is passed on, since noting the direction must not stop the focus change.
    return SheetScreen::eventFilter(watched, event);
}

bool frmAppendKmIdSe::InitDisp() {
    ProgramState& s = state();
    return trapped(
        {"frmAppendKmIdSe.InitDisp", u8"初期表示_添付書作成画面", u8"初期表示時失敗"}, [&] {
            const SettingsMirror& m = s.Settings;
            // The headings with the year are made here and not in the constructor, from the era
            // name and settings as they stand at the first showing.
            const std::string era = s.ShownEraName + m["VAL_NENDO"];
            showSurveyLine();
            for (grid::GridControl* g : ssList_) g->clearRange(g->allCells());
            ssList_[Insurers]->setText(0, 1,
                                       fromCp932(era) + QStringLiteral("年9月30日現在保険者数"));
            ssList_[Households]->setText(2, 0,
                                         fromCp932(era) + QStringLiteral("年9月30日\n現在世帯数"));
            ssList_[Members]->setText(2, 0,
                                      fromCp932(era) + QStringLiteral("年9月30日\n現在組合員数"));
            // DispData reads the survey record from the program state, so it may run only after
            // this fetch has succeeded.
            if (!tz_TZLH_TenpusyoGet1(s.LastRtn)) {
                // Without a code the wrapper has reported its own failure.
                if (s.LastRtn != 0) {
                    setPendingMessage("B0010", sjis(u8"都道府県添付書用ﾃﾞｰﾀ取得"),
                                      "tz_TZLH_TenpusyoGet1", "RTN = " + std::to_string(s.LastRtn));
                    tz_DispMsgBox();
                }
                return false;
            }
            return DispData();
        });
}

bool frmAppendKmIdSe::DispData() {
    return trapped({"frmAppendKmIdSe.DispData", u8"データ表示", u8"DispData"}, [&] {
        const rec::TenpusyoRec& t = state().TenpusyoData;
        // Drawing stays off until the earlier entries are restored too, so the grids appear filled
        // in one go.
        for (grid::GridControl* g : ssList_) g->setReDraw(false);
        ssList_[Prefecture]->setText(1, 1, fromCp932(prefectureText()));
        grid::GridControl& received = *ssList_[Received];
        // Widened before the addition, as the sum of two 32-bit counts may not fit in 32 bits.
        received.setText(1, 1,
                         countText(int64_t{t.municipalInsurerForms} + t.associationInsurerForms));
        received.setText(2, 1, countText(t.municipalInsurerForms));
        received.setText(3, 1, countText(t.associationInsurerForms));
        // The order has to match the grids: entry 0 goes to Households and entry 1 to Members.
        const GroupCounts counts[] = {{t.householdFiles, t.householdLines},
                                      {t.memberFiles, t.memberLines}};
        for (int survey = 0; survey < 2; ++survey) {
            grid::GridControl& g = *ssList_[static_cast<std::size_t>(Households + survey)];
            int64_t files = 0;
            int64_t forms = 0;
            for (int r = 1; r <= kGroups; ++r) {
                const int32_t f = counts[survey].files[r - 1];
                const int32_t n = counts[survey].forms[r - 1];
                g.setText(1, r, countText(f));
                g.setText(3, r, countText(n));
                files += f;
                forms += n;
            }
            g.setText(1, kTotalRow, countText(files));
            g.setText(3, kTotalRow, countText(forms));
        }
        restoreEntries();
        for (grid::GridControl* g : ssList_) g->setReDraw(true);
        return true;
    });
}

void frmAppendKmIdSe::restoreEntries() {
    const std::optional<std::string> line = firstListLine(printListPath(kPrefecturePrint));
    // With no earlier list file the entry cells stay as InitDisp cleared them.
    if (!line) return;
    const rec::list::TenpuKenLayout& k = rec::list::kTenpuKen;
    const auto restore = [&line](grid::GridControl& g, int col, int row, rec::Field field) {
        std::string text(rec::fieldAt(*line, field));
        // An empty field leaves its cell untouched instead of writing an empty text through the
        // comma format.
        if (text.empty()) return;
        g.setText(col, row, fromCp932(tz_FormatComma(text)));
    };
    // The insurers' three counts are the first three of the record, because print() gathers them
    // first; count() starts at 0 and the columns at 1.
    for (int c = 1; c <= 3; ++c)
        restore(*ssList_[Insurers], c, 1, k.count(static_cast<std::size_t>(c - 1)));
    // Only the entered column: the received counts are counted anew.
    for (std::size_t survey = 0; survey < 2; ++survey)
        for (int r = 1; r <= kGroups; ++r)
            restore(*ssList_[Households + survey], 2, r,
                    k.groupCount(survey, static_cast<std::size_t>(r - 1), 1));
}

bool frmAppendKmIdSe::ChkInput() {
    bool pass = true;
    for (int index : {Households, Members}) {
        const grid::GridControl& g = *ssList_[static_cast<std::size_t>(index)];
        for (int r = 1; r <= kGroups; ++r) {
            // The cells are read as shown, separators included. An empty entry counts as 0, while
            // a text that is no number gives nullopt and fails the check.
            const std::optional<int64_t> current = countValue(cellText(g, 2, r));
            const std::optional<int64_t> surveyed = countValue(cellText(g, 3, r));
            // The order of the tests matters: both values are known to be there before they are
            // dereferenced. Row 1 takes rate 0 of the table, group A's 50, and row 5 takes group
            // E's 400. The total row is not checked.
            pass =
                pass && current && surveyed &&
                groupEntryPasses(kGroupRates[static_cast<std::size_t>(r - 1)], *surveyed, *current);
        }
    }
    if (pass) return true;
    setGroupRangeMessage();
    tz_DispMsgBox();
    return false;
}

void frmAppendKmIdSe::print() {
    trapped(
        {"frmAppendKmIdSe.cmdPrint_Click", u8"添付書（ケルナ）リスト", u8"cmdPrint_Click"}, [&] {
            if (!ChkInput()) return false;
            const std::string name = sjis(u8"添付書（ケルナ）リスト");
            const std::string path = printListPath(kPrefecturePrint);
            // An old list file that may not be replaced stops the print.
            const std::optional<std::string> native = platform::nativePath(path);
            // Thrown here, the refusal is handled by trapped and not by printLine's open message.
            // A file that does not exist yet passes, and a path without a native form is left for
            // writeListLine to refuse.
            if (native && std::filesystem::exists(platform::resolveForWrite(*native)) &&
                platform::isReadOnly(platform::resolveForWrite(*native)))
                throw RuntimeError(rterr::PermissionDenied);
            // The 36 are 3 insurer counts, 3 received counts and 2 surveys * 5 groups * 3 columns;
            // the total rows are left out.
            std::array<std::string, 36> counts;
            std::size_t i = 0;
            for (int index : {Insurers, Received})
                for (int c = 1; c <= 3; ++c)
                    counts[i++] = cellText(*ssList_[static_cast<std::size_t>(index)], c, 1);
            // Continues with the same index: household group A fills 6 to 8, with its entry at 7,
            // and the members start at 21 and end at 35. Changing this order would put the counts
            // in the wrong fields and break restoreEntries.
            for (int index : {Households, Members})
                for (int r = 1; r <= kGroups; ++r)
                    for (int c = 1; c <= 3; ++c)
                        counts[i++] = cellText(*ssList_[static_cast<std::size_t>(index)], c, r);
            return printLine(name, kPrefecturePrint, prefectureSheetLine(counts, prefectureText()));
        });
}

void frmAppendKmIdSe::enter(int index, int col, int row) {
    grid::GridControl& g = *ssList_[static_cast<std::size_t>(index)];
    // The cell is chosen before the focus is given, so gridGotFocus runs afterwards and may still
    // move it.
    g.setActiveCell(col, row);
    g.view()->setFocus(Qt::TabFocusReason);
}

void frmAppendKmIdSe::gridGotFocus(int index) {
    grid::GridControl& g = *ssList_[static_cast<std::size_t>(index)];
    if (index == Insurers) {
        // Entered backwards, the insurers start at their last cell, otherwise at the first. The
        // flag is used up here, so the next entry counts as forward again.
        g.setActiveCell(backFlag_ ? 3 : 1, 1);
        backFlag_ = false;
    } else if (index == Members && backFlag_) {
        // Coming back from the print button, the cursor goes to group E. Without the flag the
        // member grid keeps the cell it had.
        g.setActiveCell(2, kGroups);
    }
}

void frmAppendKmIdSe::gridKeyDown(int index, int keyCode, int shift, bool* swallow) {
    const grid::GridControl& g = *ssList_[static_cast<std::size_t>(index)];
    const int col = g.activeCol();
    const int row = g.activeRow();
    // Shift has to be the only modifier for a step back, and a forward Tab takes none, while
    // Return steps forward whatever the modifiers.
    const bool back = keyCode == grid::keys::Tab && shift == grid::keys::ShiftMask;
    const bool forward =
        keyCode == grid::keys::Return || (keyCode == grid::keys::Tab && shift == 0);
    const auto at = [&](int c, int r) { return col == c && row == r; };
    *swallow = true;
    // Forward, the round runs from the insurers' column 3 to household group A, from household
    // group E to member group A, and from member group E to the print button. Only these edge
    // cells are handled; for other keys and cells swallow goes back to false and the grid moves by
    // itself.
    if (index == Insurers && at(3, 1) && forward) {
        enter(Households, 2, 1);
    } else if (index == Insurers && at(1, 1) && back) {
        cancelButton()->setFocus(Qt::BacktabFocusReason);
    } else if (index == Received && at(1, 1) && back) {
        // The flag has to be set before enter, because gridGotFocus would otherwise move the
        // cursor from column 3 to column 1.
        backFlag_ = true;
        enter(Insurers, 3, 1);
    } else if (index == Households && at(2, kGroups) && forward) {
        enter(Members, 2, 1);
    } else if (index == Households && at(2, 1) && back) {
        enter(Insurers, 3, 1);
    } else if (index == Members && at(2, kGroups) && forward) {
        printButton()->setFocus(Qt::TabFocusReason);
    } else if (index == Members && at(2, 1) && back) {
        enter(Households, 2, kGroups);
    } else {
        *swallow = false;
    }
}

}  // namespace ostrand::sheets
