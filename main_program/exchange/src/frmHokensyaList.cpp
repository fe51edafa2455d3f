/*
 * Lists the insurers of the loaded KnrTable in a sortable grid, with a second one-row grid for the
 * totals below it. InitDisp loads the table, DispData turns it into rows_ and totals, and fillRows
 * writes the rows in the order held by order_. A click on a heading changes that order, while a
 * click on an insurer stores the pick in ProgramState and opens frmSelect. The hidden ColSeq
 * column ties a grid row to its index in KnrTable whatever the sorting. Closing the screen empties
 * the table, so child screens that use it have to run while this one is open.
 */
#include "exchange/frmHokensyaList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "grid/GridControl.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/InsurerList.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/WorkMode.h"
#include "ui/ControlTable.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
using namespace ostrand::hoklist;
namespace {

struct Heading {
    const char16_t* top;
    const char16_t* under;  // nullptr: the top heading spans both rows
    int width;              // twips
};
// Entry 0 belongs to grid column 1, as buildGrids reads kHeadings[col - 1]. An empty top text next
// to a filled one is covered by the spans in kGroupedHeadings.
constexpr Heading kHeadings[kColumns] = {
    {u"", nullptr, 300},
    {u"保険者番号", nullptr, 1150},
    {u"保険者名", nullptr, 2900},
    {u"保険者種別", nullptr, 1300},
    {u"群別", nullptr, 700},
    {u"保険者票", u"受付枚数", 900},
    {u"", u"ｴﾗｰ枚数", 900},
    {u"世帯票", u"受付枚数", 900},
    {u"", u"ｴﾗｰ枚数", 900},
    {u"", u"群別", 700},
    {u"組合員票", u"受付枚数", 900},
    {u"", u"ｴﾗｰ枚数", 900},
    {u"", u"群別", 700},
    {u"SEQ", nullptr, 600},
};
// The spans of the top headings over two columns or more.
constexpr std::pair<int, int> kGroupedHeadings[] = {
    {ColInsurerForms, ColInsurerErrors},
    {ColHouseholdForms, ColHouseholdGroup},
    {ColMemberForms, ColMemberGroup},
};
// The shown columns add up to 13150 twips, or 13650 with this one. That leaves 255 of kGridWidth
// for the scroll bar, so widening a column means widening the grid too.
constexpr int kRowHeadingWidth = 500;
// 22 rows of 255 take 5610 of the list's height of 5640.
constexpr int kRowHeight = 255;
constexpr rows::Window kWindow{14505, 8325, rows::kNarrow};
constexpr int kInner = kWindow.inner();
// The grids are as wide as their shown columns and the scroll bar; the
// list shows its two heading rows and 20 rows.
constexpr int kGridWidth = 13905;

constexpr ControlRow button(const char* name, const char* caption, int left, int width,
                            const char* tip) {
    return rows::button(name, caption, nullptr, left, 7755, width, 450, tip);
}

// The legends under the grids keep a line each, shown or not.
constexpr ControlRow legend(const char* name, const char* caption, int top, int64_t color) {
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = caption,
            .parent = "fraList",
            .left = 180,
            .top = top,
            .width = kGridWidth,
            .height = 210,
            .fore = color,
            .points = rows::kPoints};
}

// The totals grid starts at 5865, exactly where the list ends (225 + 5640), and has the same left
// edge and width, so that its columns stand under those of the list.
constexpr ControlRow kRows[] = {
    rows::frame("fraList", "", 120, 855, kInner, 6810),
    rows::placed("ssList", ControlKind::Grid, "", "fraList", 180, 225, kGridWidth, 5640),
    rows::placed("ssKei", ControlKind::Grid, "", "fraList", 180, 5865, kGridWidth, 285),
    legend("lblMiteisyutu", "■ 未提出保険者", 6210, 255),
    legend("lblWarning",
           "■ 都道府県か保険者か群別に不正な調査票が含まれる保険者、"
           "又は、報告システムを利用していない保険者",
           6420, 16711680),
    button("cmdOutCsv", "保険者一覧ﾌｧｲﾙ作成", 4830, 2595, "保険者一覧ﾌｧｲﾙ作成画面を表示します"),
    button("cmdAppend", "添付書作成", 7515, 2595, "添付書（組合・異動・世帯）画面を表示します"),
    button("cmdCsv", "ＣＳＶファイル作成", 10200, 2595, "出力調査票一覧画面を表示します"),
    button("cmdCancel", "戻る", 12885, 1500, "処理メニュー画面へ戻ります"),
};
constexpr auto kControls = rows::joined(rows::heading("保険者一覧", kWindow), kRows);

QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

// Sets up the count columns from row 1 down to lastRow, leaving the headings alone. It has to be
// called again when the list gets more rows, as DispData does.
void countCells(grid::GridControl& g, int lastRow, double maximum) {
    for (const int col : kCountColumns) {
        g.setNumberCell({col, 1, col, lastRow}, grid::NumberLimits{0, maximum, 0, true});
        g.setHAlign({col, 1, col, lastRow}, grid::HAlign::Right);
    }
}

}  // namespace

frmHokensyaList::frmHokensyaList(QWidget* opener)
    : ModalScreen(opener), order_(std::make_unique<RowOrder>()) {
    const Controls controls =
        frameScreen(*this, "frmHokensyaList", QStringLiteral("保険者一覧"), kWindow, kControls);
    fitOverOpener(*this, designedSize(kWindow));
    lblItem_ = controls.get<QLabel>("lblItem");
    fraList_ = controls.get<QGroupBox>("fraList");
    ssList_ = controls.get<grid::GridControl>("ssList");
    ssKei_ = controls.get<grid::GridControl>("ssKei");
    // Needs both grid pointers, so it follows their lookup.
    buildGrids();
    lblMiteisyutu_ = controls.get<QLabel>("lblMiteisyutu");
    lblWarning_ = controls.get<QLabel>("lblWarning");
    // Both legends stay hidden until DispData knows whether any insurer calls for them.
    lblMiteisyutu_->hide();
    lblWarning_->hide();
    cmdOutCsv_ = controls.get<QPushButton>("cmdOutCsv");
    cmdAppend_ = controls.get<QPushButton>("cmdAppend");
    cmdCsv_ = controls.get<QPushButton>("cmdCsv");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(ssList_, &grid::GridControl::clicked, this, &frmHokensyaList::listClicked);
    connect(ssList_, &grid::GridControl::textTipRequested, this,
            [this](int col, int row, grid::TextTip* tip) {
                tip->multiLine = 2;
                // Tips appear on the heading rows only, and there only from ColMark to ColGroup,
                // the columns for which sorting is announced.
                tip->show = row <= 0 && col >= ColMark && col <= ColGroup;
                if (!tip->show) {
                    tip->text.clear();
                    return;
                }
                // The heading of the mark column is blank, so its tip needs words of its own.
                const QString subject =
                    col == ColMark ? QStringLiteral("提出済/未提出") : ssList_->text(col, 0);
                tip->text = subject + QStringLiteral("にてソート");
            });
    connect(cmdOutCsv_, &QPushButton::clicked, this,
            [this] { openChild("frmMakeHokensyaList", cmdOutCsv_, false); });
    connect(cmdAppend_, &QPushButton::clicked, this,
            [this] { openChild("frmAppendKmIdSe", cmdAppend_, false); });
    connect(cmdCsv_, &QPushButton::clicked, this,
            [this] { openChild("frmOutCsvCiSe", cmdCsv_, true); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

// Defined here, where RowOrder is a complete type, as unique_ptr needs one to delete its object.
frmHokensyaList::~frmHokensyaList() = default;

// Does the setup that does not depend on data. Texts and colours of the rows, and formats for more
// than kMinimumRows rows, are left to DispData and fillRows.
void frmHokensyaList::buildGrids() {
    ssList_->setMaxCols(kColumns);
    ssList_->setMaxRows(kMinimumRows);
    ssKei_->setMaxCols(kColumns);
    passTabOn(ssList_);
    passTabOn(ssKei_);
    // The second heading row has to exist before the loop writes to it or spans into it.
    ssList_->setHeadingRowCount(2);
    for (int col = 1; col <= kColumns; ++col) {
        const Heading& h = kHeadings[col - 1];
        ssList_->setText(col, 0, text(h.top));
        if (h.under != nullptr)
            ssList_->setText(col, grid::kHeading + 1, text(h.under));
        else
            ssList_->addSpan({col, 0, col, grid::kHeading + 1});
        // Both grids get the same width for each column, otherwise the totals would not line up
        // with the list.
        for (grid::GridControl* g : {ssList_, ssKei_}) g->setColumnWidth(col, px(h.width));
    }
    for (const auto& [first, last] : kGroupedHeadings) ssList_->addSpan({first, 0, last, 0});
    ssList_->addSpan({0, 0, 0, grid::kHeading + 1});
    // The totals grid has no headings of its own; its caption sits in the row heading of its
    // single row.
    ssKei_->setHeadingRowCount(0);
    ssKei_->setText(0, 1, QStringLiteral("計"));
    // Merges the columns before the counts into one cell, which DispData fills through ColMark
    // with the totals text.
    ssKei_->addSpan({ColMark, 1, ColGroup, 1});
    countCells(*ssKei_, 1, 999999999999.0);
    ssKei_->setHAlign({ColMark, 1, ColMark, 1}, grid::HAlign::Center);
    for (grid::GridControl* g : {ssList_, ssKei_}) {
        g->setColumnWidth(0, px(kRowHeadingWidth));
        // Hidden but still filled: listClicked reads the table index from it.
        g->setColumnHidden(ColSeq, true);
        g->setReadOnly(true);
        g->setSelection(grid::GridControl::Selection::None);
        g->setDefaultRowHeight(px(kRowHeight));
        g->setHeadingFont(screenFont(9.75));
    }
    ssList_->setTextTipsEnabled(true);
    ssList_->setHAlign({ColMark, 1, ColMark, kMinimumRows}, grid::HAlign::Center);
}

bool frmHokensyaList::firstDisplay() { return InitDisp(); }

// Returns true only when the table was loaded and shown. A failed load with a LastRtn other than 0
// is reported with that code; with LastRtn at 0 the message names the survey files under the DATA
// folder instead.
bool frmHokensyaList::InitDisp() {
    WaitCursor wait;
    ProgramState& s = state();
    return trapped(
        {"frmHokensyaList.InitDisp", u8"初期表示_保険者一覧画面", u8"初期表示時失敗"}, [&] {
            setWindowTitle(programCaption());
            lblItem_->setText(prefectureLine());
            ssList_->clearRange(ssList_->allCells());
            ssKei_->clearRange(ssKei_->allCells());
            if (tz_TZLH_KnrTblGet(s.LastRtn)) {
                if (!DispData()) return false;
                s.clearPendingMessage();
                return true;
            }
            if (s.LastRtn != 0)
                setPendingMessage("B0010", sjis(u8"管理情報"), "tzLH_KnrTblGet",
                                  "RTN = " + std::to_string(s.LastRtn));
            else
                setPendingMessage("B0030", sjis(u8"調査票ﾌｧｲﾙ"), s.Settings["DATA"] + "/*", {});
            tz_DispMsgBox();
            return false;
        });
}

bool frmHokensyaList::DispData() {
    return trapped({"frmHokensyaList.DispData", u8"データ表示", u8"DispData"}, [&] {
        const ProgramState& s = state();
        InsurerList built = buildInsurerList(s.KnrTable, s.HokenInfoTable, programCodeNames());
        // Asked for while built is still whole, since the next line moves its rows out.
        const std::string totals = built.totalsText();
        rows_ = std::move(built.rows);
        const int count = static_cast<int>(rows_.size());
        // A short list is filled up with empty rows to kMinimumRows; a longer one gets as many
        // rows as there are insurers.
        const int last = std::max(count, kMinimumRows);
        // Drawing is held back in both grids until all cells are written, then switched on again
        // at the end.
        for (grid::GridControl* g : {ssList_, ssKei_}) g->setReDraw(false);
        ssList_->setMaxRows(last);
        countCells(*ssList_, last, 99999999.0);
        ssList_->setHAlign({ColMark, 1, ColMark, last}, grid::HAlign::Center);
        // Filler rows carry their row number in ColSeq but no insurer number, and it is the
        // missing insurer number that makes listClicked ignore them.
        for (int row = count + 1; row <= last; ++row)
            ssList_->setText(ColSeq, row, QString::number(row));
        // A fresh order and no highlight: sorting and selection from an earlier display do not
        // apply to the new rows.
        order_ = std::make_unique<RowOrder>();
        highlighted_ = -1;
        fillRows();

        ssKei_->setText(ColMark, 1, fromCp932(totals));
        // sums runs parallel to kCountColumns, where counts of received forms and of errors
        // alternate. Index 1, for example, is an error count and turns red once its sum is above
        // 0.
        for (std::size_t i = 0; i < kCountColumns.size(); ++i) {
            const int col = kCountColumns[i];
            ssKei_->setText(col, 1, QString::number(built.sums[i]));
            const bool errors = i % 2 == 1;
            ssKei_->setForeColor({col, 1, col, 1}, errors && built.sums[i] > 0 ? kRed : kBlack);
        }
        lblMiteisyutu_->setVisible(built.notSubmitted >= 1);
        lblWarning_->setVisible(built.anyFlagged);
        for (grid::GridControl* g : {ssList_, ssKei_}) g->setReDraw(true);
        return true;
    });
}

// Writes the insurer rows in their present order; the filler rows after
// them keep their numbers.
void frmHokensyaList::fillRows() {
    // Reorders rows_ itself, so row r of the grid is rows_[r - 1] from here on.
    order_->apply(rows_);
    const int count = static_cast<int>(rows_.size());
    // With no rows the block below would end at row 0, before it starts.
    if (count == 0) return;
    const grid::CellRange block{1, 1, kColumns, count};
    // Colours and bold belong to grid cells, not to insurers. After a sort they would stay behind
    // on the wrong rows, so the block is reset before the exceptions are set.
    ssList_->setForeColor(block, kBlack);
    ssList_->setBackColor(block, kWhite);
    ssList_->setBold(block, false);
    for (int r = 1; r <= count; ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r - 1)];
        for (int col = 1; col <= kColumns; ++col) {
            // Cells are indexed by grid column, from 1, with no shift as there is for the rows.
            const Cell& cell = row.cells[col];
            ssList_->setText(col, r, fromCp932(cell.text));
            if (cell.fore != kBlack) ssList_->setForeColor({col, r, col, r}, cell.fore);
            if (cell.marked) ssList_->setBold({col, r, col, r}, true);
        }
        if (row.markBack != kWhite) ssList_->setBackColor({ColMark, r, ColMark, r}, row.markBack);
        // Compares the table index and not the row, so the highlight moves along with its insurer
        // when the list is sorted. It starts at ColNumber and leaves the mark column's own colour
        // visible.
        if (row.seq == highlighted_)
            ssList_->setBackColor({ColNumber, r, kColumns, r}, kPickedGreen);
    }
}

// Handles two kinds of click: row 0 sorts, and a row with an insurer picks it.
void frmHokensyaList::listClicked(int col, int row) {
    if (row == 0) {
        // A column that does not change the order needs no rewriting of the grid.
        if (!order_->headingClicked(col)) return;
        WaitCursor wait;
        ssList_->setReDraw(false);
        fillRows();
        ssList_->setReDraw(true);
        return;
    }
    ProgramState& s = state();
    // Only a row that names an insurer of the loaded table: filler rows
    // and anything past the table do nothing.
    if (row < 1 || row > ssList_->maxRows() || ssList_->text(ColNumber, row).isEmpty()) return;
    bool numeric = false;
    // After a sort the row number no longer matches the table, so the index comes from ColSeq. It
    // is checked against both count and the real size of rows before it is used.
    const int32_t index = ssList_->text(ColSeq, row).toInt(&numeric);
    if (!numeric || index < 0 || index >= s.KnrTable.count ||
        index >= static_cast<int32_t>(s.KnrTable.rows.size()))
        return;
    // Clears the old highlight wherever it is, without having to know its row.
    ssList_->setBackColor({ColNumber, 1, kColumns, ssList_->maxRows()}, kWhite);
    highlighted_ = -1;
    // Stored even for an insurer without records, for which the next line then ends the click with
    // no highlight and no child screen.
    s.PickedHokensyaIndex = index;
    if (s.KnrTable.rows[static_cast<std::size_t>(index)].total.records <= 0) return;
    highlighted_ = index;
    ssList_->setBackColor({ColNumber, row, kColumns, row}, kPickedGreen);
    s.PickedHokensyaNo = toCp932(ssList_->text(ColNumber, row)).value_or("");
    s.PickedHokensyaName = toCp932(ssList_->text(ColName, row)).value_or("");
    openChild("frmSelect", nullptr, true);
    // frmFileSelect shows this caption whenever it is not empty, so it must not outlast the child
    // screen.
    s.ChosahyoCaption.clear();
}

// For an inquiry the work mode, its caption and its colour are set before the child opens, so that
// it finds them in ProgramState. Without a button the child gets a fixed title in place of the
// button text.
void frmHokensyaList::openChild(ui::ScreenName screen, QPushButton* button, bool inquiry) {
    if (inquiry) {
        ProgramState& s = state();
        s.SagyoKbnCaption = sjis(u8"照　会");
        s.SagyoKbnColor = grid::colors::ButtonFace;
        s.CurrentSagyoKbn = static_cast<int32_t>(WorkMode::Inquiry);
    }
    // This screen stays locked until openScreen returns.
    BtnCtrl(false);
    ui::openScreen(screen, this, button != nullptr ? button->text() : QStringLiteral("照会"));
    BtnCtrl(true);
}

// Disabling fraList_ also disables the grids inside it, so no row can be clicked in the meantime.
void frmHokensyaList::BtnCtrl(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(cmdAppend_), static_cast<QWidget*>(cmdOutCsv_),
                       static_cast<QWidget*>(cmdCsv_), static_cast<QWidget*>(cmdCancel_),
                       static_cast<QWidget*>(fraList_)})
        w->setEnabled(enabled);
}

// QDialog sends both accept and reject through done, so the insurer table is emptied whichever of
// them closes the screen.
void frmHokensyaList::done(int result) {
    KnrTableT& knr = state().KnrTable;
    knr.size(1);
    knr.count = 0;
    ModalScreen::done(result);
}

}  // namespace ostrand::exchange
