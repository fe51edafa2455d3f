/*
 * Lists the registered forms of the current kind from one data file and prints that list.
 * Form_Load() runs InitDisp(), which sets the captions and designs the list, and this ends in
 * DispData(), which searches once and fills it; a false result travels back up and keeps the
 * screen from being shown. The hits stay in the program state's ListHits while the grid holds
 * their texts and positions, so cmdPrint_Click() needs both to build the printed order, and
 * reject() empties the table on closing.
 */
#include "lists/frmList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <span>

#include "ListControlRows.h"
#include "grid/GridControl.h"
#include "lists/HitList.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/EntryAllList.h"
#include "ostrand/FileOps.h"
#include "ostrand/FormKind.h"
#include "ostrand/HitRules.h"
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"
#include "ui/ControlTable.h"
#include "ui/PrintSeam.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::lists {
namespace {

using ui::ControlKind;
using ui::ControlRow;

// Sizes here and in the control table are in twips; ui::px() turns them into pixels.
constexpr int kWindowWidth = 7605;
constexpr int kWindowHeight = 9525;
// The list has at least this many rows: 35 of 210 twips and a heading of 225 make 7575, within the
// grid's height of 7800.
constexpr int kDesignRows = 35;
constexpr QSize kDesigned{ui::px(kWindowWidth), ui::px(kWindowHeight)};

// The constructor fetches controls by these names, so a renamed row needs the same change there.
// lblListName overlaps the right end of the full-width title bar and therefore stands after it.
constexpr ControlRow kControls[] = {
    rows::titleBar("調査票登録一覧", kWindowWidth),
    {.name = "lblListName",
     .kind = ControlKind::Label,
     .left = kWindowWidth - 1785,
     .width = 1785,
     .height = 300,
     .fore = 8388608,
     .points = 11.25,
     .bordered = true,
     .centred = true},
    {.name = "fraList",
     .kind = ControlKind::Frame,
     .left = 60,
     .top = 345,
     .width = kWindowWidth - 120,
     .height = 8550},
    {.name = "lblItem",
     .kind = ControlKind::Label,
     .parent = "fraList",
     .left = 60,
     .top = 60,
     .width = kWindowWidth - 240,
     .height = 270,
     .fore = 128,
     .points = 9.75},
    rows::hitCount("fraList", 60, 8220),
    rows::hitUnit("fraList", 60, 8220),
    rows::hitLegend("fraList", 60, 8220, kWindowWidth - 1590),
    {.name = "cmdPrint",
     .kind = ControlKind::Button,
     .caption = "調査票一覧印刷",
     .left = 60,
     .top = 8985,
     .width = 2400,
     .height = 450,
     .tip = "上記の一覧を印刷します"},
    {.name = "picPrint",
     .kind = ControlKind::PictureButton,
     .caption = "",
     .left = 90,
     .top = 9030,
     .width = 420,
     .height = 360,
     .tip = "上記の一覧を印刷します",
     .icon = QStyle::SP_FileDialogDetailedView},
    rows::backButton(kWindowWidth, 8985, 450, "前画面へ戻ります"),
};

QString u(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// Decides whose data is listed: the insurer named in the settings when true, the picked insurer
// otherwise.
bool insurerSide() { return state().Settings["VAL_USER_KBN"] == "1"; }

}  // namespace

frmList::frmList(QWidget* opener) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmList"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u(u8"調査票登録一覧"));
    setFixedSize(kDesigned);
    const ui::Controls controls = ui::buildControls(*this, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    lblItem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblListName_ = controls.get<QLabel>("lblListName");
    lblCnt_ = controls.get<QLabel>("lblCnt");
    lblCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWarning_ = controls.get<QLabel>("lblWarning");
    lblWarning_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraList_ = controls["fraList"];
    cmdPrint_ = controls.get<QPushButton>("cmdPrint");
    picPrint_ = controls.get<QPushButton>("picPrint");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");
    // The icon button lies within the area of cmdPrint, so it has to be on top to be seen and
    // clicked.
    picPrint_->raise();

    // Five columns, as InitDisp() designs them; the fifth is SEQ, which is hidden there by its
    // number.
    ssList_ = new grid::GridControl(fraList_, 5, kDesignRows);
    ui::nameGrid(ssList_, "ssList");
    ui::passTabOn(ssList_);
    ssList_->setFont(ui::screenFont(9));
    ssList_->setHeadingFont(ui::screenFont(9));
    ssList_->setSelection(grid::GridControl::Selection::None);
    ssList_->setColumnWidth(0, ui::px(450));
    ssList_->setDefaultRowHeight(ui::px(210));
    ssList_->setRowHeight(0, ui::px(225));
    ssList_->setGeometry(ui::px(60), ui::px(360), ui::px(kWindowWidth - 240), ui::px(7800));

    // The list helper only refers to the grid and labels; all of them belong to the screen through
    // their Qt parents.
    hits_ = new HitList(*ssList_, *lblWarning_, *lblCnt_, this);
    hits_->allowHeaderSorts();

    ui::pressedByEsc(cmdCancel_);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmList::reject);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmList::cmdPrint_Click);
    // The icon stands in for cmdPrint: focus moves there first, then the same handler runs.
    connect(picPrint_, &QPushButton::clicked, this, [this] {
        cmdPrint_->setFocus();
        cmdPrint_Click();
    });
}

bool frmList::Form_Load() {
    // Lives until the return, so the wait cursor covers the search as well.
    ui::WaitCursor wait;
    InitOk = InitDisp();
    if (InitOk) ui::centreFitted(*this, kDesigned);
    return InitOk;
}

bool frmList::InitDisp() {
    return trapped({"frmList.InitDisp", u8"初期表示_調査票登録一覧画面", u8"初期表示時失敗"}, [&] {
        const ProgramState& s = state();
        setWindowTitle(ui::programCaption());
        const std::string insurerName =
            insurerSide() ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName;
        lblItem_->setText(ui::fromCp932(
            trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                       s.Settings["VAL_TODOUFUKEN_NAME"] + sjis(u8"　") + insurerName)));
        lblListName_->setText(ui::fromCp932(s.ChosahyoCaption));
        // The kind sets the width by which extraction numbers are judged: 5 for members, 6 for
        // households. Any other kind, or none, gives 0 and leaves that column empty.
        const std::optional<FormKind> kind = currentFormKind();
        const bool member = kind == FormKind::Member;
        hits_->design({
            .columns = {{HitField::NumberingNo, u(u8"ナンバリング番号"), 1860},
                        {HitField::ExtractionNo, u(u8"抽出番号"), 1065,
                         member ? grid::HAlign::Center : grid::HAlign::Left},
                        {HitField::Status, u(u8"エラー区分"), 1140},
                        {HitField::Updated, u(u8"更新日時"), 2340},
                        {HitField::Seq, QStringLiteral("SEQ")}},
            .minimumRows = kDesignRows,
            .extractionWidth = member                        ? 5
                               : kind == FormKind::Household ? 6
                                                             : 0,
            .mismatchCaption =
                sjis(u8"※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません"),
            .badExtractionCaption = sjis(u8"※必須項目 = 抽出番号の不正です"),
        });
        // The SEQ column only ties a row to its hit; nobody reads it.
        ssList_->setColumnHidden(5, true);
        // Comes last because the search result is filled into the columns designed above; its
        // result becomes that of the set-up.
        return DispData();
    });
}

// Searches the data file and fills the list, or shows one message and returns false when there is
// nothing to list.
bool frmList::DispData() {
    ProgramState& s = state();
    return trapped({"frmList.DispData", u8"データ表示", u8"ﾃﾞｰﾀ表示中失敗"}, [&] {
        // Drops an older message, so the box at the end can only show one set by this search.
        s.clearPendingMessage();
        hits_->clear();
        const std::string insurerNo =
            insurerSide() ? s.Settings["VAL_HOKENSYA_NO"] : s.PickedHokensyaNo;
        const std::optional<FormKind> kind = currentFormKind();
        const std::string formKind = kind ? kindDigit(*kind) : "";
        if (tz_TZLH_CyosaDataSearch(
                0, insurerNo, formKind, " ",
                platform::joinPath(s.Settings["DATA"], "\\" + s.CurrentDataFile), s.LastRtn)) {
            // Only the first count rows are hits. The table can be longer: reject() leaves one
            // blank record with a count of 0.
            hits_->fill(
                std::span(s.ListHits.rows.data(), static_cast<std::size_t>(s.ListHits.count)));
            // fill() has switched drawing on again. Switching it off here lets the sort and the
            // move to the first cell appear in one repaint, since sortByAllColumns() restores the
            // off state it finds.
            ssList_->setReDraw(false);
            hits_->sortByAllColumns();
            hits_->showFirstCell();
            ssList_->setReDraw(true);
            return true;
        }
        // Both results are treated as nothing found, not as a failure, and get the no-data
        // message.
        if (s.LastRtn == 0 || s.LastRtn == -1) {
            lblCnt_->setText(QStringLiteral("0"));
            setPendingMessage("B0030", sjis(u8"調査票"), "", "");
        } else if (s.LastRtn == kSearchOverMaximum) {
            const hits::Notice n = hits::overMaximumNotice(s.ChosahyoCaption, sjis(u8"確認"));
            setPendingMessage(n.id, n.x, n.y, n.z);
        } else {
            setPendingMessage("B0010", sjis(u8"調査票登録一覧"), "tzLH_CyosaDataSearch",
                              hits::rtnText(s.LastRtn));
        }
        // Shows whichever message the branches above have set.
        tz_DispMsgBox();
        return false;
    });
}

// With rows listed, all four widgets follow PrintRunning. Disabling the frame also disables the
// grid inside it, so the order cannot be changed by a header click during a print. Without rows
// only the two print buttons are touched, and the back button stays usable.
void frmList::BtnCtrl() {
    if (hits_->dataRows() >= 1) {
        for (QWidget* w : {static_cast<QWidget*>(cmdCancel_), static_cast<QWidget*>(cmdPrint_),
                           static_cast<QWidget*>(picPrint_), fraList_})
            w->setEnabled(!PrintRunning);
    } else {
        cmdPrint_->setEnabled(false);
        picPrint_->setEnabled(false);
    }
}

void frmList::cmdPrint_Click() {
    if (PrintRunning) return;
    ui::WaitCursor wait;
    // Set before BtnCtrl() reads it; it also makes a second print request and reject() return at
    // once while this run lasts.
    PrintRunning = true;
    BtnCtrl();
    trapped({"frmList.cmdPrint_Click", u8"調査票登録一覧リスト", u8"cmdPrint_Click"}, [&] {
        const ProgramState& s = state();
        const std::string kind = s.CurrentChosahyoKbn;
        std::vector<rec::CyosaSearchRec> ordered;
        // Turns the rows' present order into records: positions 2, 0, 1 give rows[2], rows[0],
        // rows[1]. A position outside the table is skipped.
        for (const int seq : hits_->displayOrder())
            if (seq >= 0 && seq < s.ListHits.count)
                ordered.push_back(s.ListHits.rows[static_cast<std::size_t>(seq)]);
        // The report is printed from the list file, so a failed write or check ends the run before
        // printing.
        if (!writeEntryAllList(kind, ordered)) return false;
        if (!tz_ChkLstFile(sjis(u8"調査票登録一覧リスト"), entryAllListPath(kind))) return false;
        // Every kind other than household prints as the member list.
        tz_PrintReport(currentFormKind() == FormKind::Household ? PrintKind::HouseholdList
                                                                : PrintKind::MemberList,
                       this);
        return true;
    });
    // Stands outside the trapped block, so the early returns above also release the buttons and
    // allow closing again.
    PrintRunning = false;
    BtnCtrl();
}

// Once no print is running, resets the shared hit table to one blank record and a count of 0
// before closing, so the old hits do not outlive the screen.
void frmList::reject() {
    if (PrintRunning) return;
    SearchHitTable& listHits = state().ListHits;
    listHits.rows.assign(1, rec::CyosaSearchRec{});
    listHits.count = 0;
    ModalScreen::reject();
}

}  // namespace ostrand::lists
