/*
 * Lists the forms of one kind from a single file and lets the user open one, correct or delete the
 * mismatched ones together, or print them, depending on the work mode. An insurer's user works on
 * the file already chosen in the shared state, while other users pick a kind for the picked
 * insurer and the file name is built from it. Each search fills the shared hit table and keeps its
 * own condition, from which searchHits later takes the count. Opening a form marks the list stale,
 * and a bulk run, or an insurer's print, then searches again before it acts.
 */
#include "lists/frmSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <set>
#include <span>

#include "ListControlRows.h"
#include "NohinFileName.h"
#include "grid/GridControl.h"
#include "lists/HitList.h"
#include "ostrand/CodeLists.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileOps.h"
#include "ostrand/FormKind.h"
#include "ostrand/HitRules.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreHold.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableLoaders.h"
#include "ostrand/WorkMode.h"
#include "platform/Paths.h"
#include "ui/CodeBoxes.h"
#include "ui/ControlTable.h"
#include "ui/PrintSeam.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::lists {
namespace {

using ui::ControlKind;
using ui::ControlRow;

constexpr int kWindowWidth = 7605;
constexpr int kWindowHeight = 9105;
// Number of rows the grid shows even when fewer hits are found; ssList_Click therefore has to
// ignore the blank ones.
constexpr int kDesignRows = 30;
constexpr QSize kDesigned{ui::px(kWindowWidth), ui::px(kWindowHeight)};
// 12648384 is 0xC0FFC0, a light green. Red and blue are equal, so it is the same colour in either
// byte order.
constexpr uint32_t kClickedRow = 12648384;
constexpr int32_t kLogUnsuccessful = 2;
constexpr int32_t kLogStart = 4;
constexpr int32_t kLogEnd = 5;
// The system colour the prefecture's insurer list gives inquiry mode.
constexpr uint32_t kSystemButtonFace = 0x8000000F;

// The constructor fetches these by name. The two drop-down lists and the grid are not in the
// table; the constructor makes them and places them over or below these controls.
constexpr ControlRow kControls[] = {
    rows::titleBar("調査票登録　データ検索", kWindowWidth - 1845),
    {.name = "lblSagyouKbn",
     .kind = ControlKind::Label,
     .left = kWindowWidth - 1785,
     .width = 1785,
     .height = 300,
     .points = 11.25,
     .bold = true,
     .bordered = true,
     .centred = true},
    {.name = "fraList",
     .kind = ControlKind::Frame,
     .left = 60,
     .top = 345,
     .width = kWindowWidth - 120,
     .height = 8280},
    {.name = "lblItem",
     .kind = ControlKind::Label,
     .parent = "fraList",
     .left = 60,
     .top = 60,
     .width = kWindowWidth - 240,
     .height = 270,
     .fore = 128,
     .points = 9.75},
    {.name = "fraSearch0",
     .kind = ControlKind::Frame,
     .caption = "検索条件",
     .parent = "fraList",
     .left = 60,
     .top = 330,
     .width = kWindowWidth - 240,
     .height = 600},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .caption = "調査票",
     .parent = "fraSearch0",
     .left = 120,
     .top = 270,
     .width = 600,
     .height = 255},
    {.name = "lblListName",
     .kind = ControlKind::Label,
     .parent = "fraSearch0",
     .left = 720,
     .top = 225,
     .width = 1950,
     .height = 300,
     .fore = 8388608,
     .bordered = true,
     .centred = true},
    {.name = "lblSubTitle0",
     .kind = ControlKind::Label,
     .caption = "エラー区分",
     .parent = "fraSearch0",
     .left = 2820,
     .top = 270,
     .width = 900,
     .height = 255},
    {.name = "cmdSearch",
     .kind = ControlKind::Button,
     .caption = "最新",
     .parent = "fraSearch0",
     .left = kWindowWidth - 1380,
     .top = 195,
     .width = 1020,
     .height = 360,
     .tip = "最新状態を表示します"},
    rows::hitCount("fraList", 60, 7980),
    rows::hitUnit("fraList", 60, 7980),
    rows::hitLegend("fraList", 60, 7980, kWindowWidth - 1590),
    {.name = "cmdPrint",
     .kind = ControlKind::Button,
     .caption = "調査票印刷",
     .left = 60,
     .top = 8670,
     .width = 2400,
     .height = 405,
     .tip = "上記の調査票を印刷します"},
    {.name = "picPrint",
     .kind = ControlKind::PictureButton,
     .left = 90,
     .top = 8700,
     .width = 420,
     .height = 345,
     .tip = "上記の調査票を印刷します",
     .icon = QStyle::SP_FileDialogDetailedView},
    {.name = "cmdDel",
     .kind = ControlKind::Button,
     .left = 2580,
     .top = 8670,
     .width = 2400,
     .height = 405,
     .tip = "不一致分を一括削除します"},
    rows::backButton(kWindowWidth, 8670, 405, "作業区分画面へ戻ります"),
};

QString u(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

std::string cp932(const QString& text) { return ui::toCp932(text).value_or(std::string()); }

std::string itemText(const QComboBox& box) { return cp932(box.currentText()); }

// Guards the insurer number before it becomes part of a file name: "012" passes, "12" and an empty
// text do not.
bool threeDigits(const std::string& text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Anything that is neither insurer nor household is treated as member, so a further kind would
// need its own line here.
int32_t checkTableOf(FormKind kind) {
    if (kind == FormKind::Insurer) return tablekind::ErrMsgInsurer;
    if (kind == FormKind::Household) return tablekind::ErrMsgHousehold;
    return tablekind::ErrMsgMember;
}

bool modifyOrDelete(WorkMode mode) { return mode == WorkMode::Modify || mode == WorkMode::Delete; }

// Looks at the header of the current record, so it tells something about a form only after
// tz_TZLH_CyosaDataGet has read that form.
bool formDeleted() { return rec::fieldAt(state().CurHeader, rec::header::kDeletedFlag) == "1"; }

// The bulk correction: the configured prefecture, insurer and category or
// group into the current record, each left-aligned in its field.
void correctToSettings(const std::string& kind) {
    const ProgramState& s = state();
    // The fields are changed in a copy of the record line, and takeRecordLine puts the whole line
    // back at the end. The category or group field depends on the kind, so just the one that
    // belongs to the kind is written.
    std::string line = currentRecordLine(kind);
    auto put = [&](rec::Field field, const char* key) {
        rec::putField(line.data(), line.size(), field, s.Settings[key]);
    };
    put(rec::line::kPrefectureNo, "VAL_TODOUFUKEN_NO");
    put(rec::line::kInsurerNo, "VAL_HOKENSYA_NO");
    const std::optional<FormKind> formKind = formKindOf(kind);
    if (formKind == FormKind::Insurer) put(rec::line::kInsurerCategory, "VAL_HOKENSYA_KBN");
    if (formKind == FormKind::Household) put(rec::line::kHouseholdGroup, "VAL_HIHOKENSYA_KIBO");
    if (formKind == FormKind::Member) put(rec::line::kMemberGroup, "VAL_HIHOKENSYA_KIBO");
    takeRecordLine(kind, line);
}

void emptyCheckTables() {
    ProgramState& s = state();
    s.ChkErrMsgTableHS.clear();
    s.ChkErrMsgTableSE.clear();
    s.ChkErrMsgTableKI.clear();
}

// Leaves one blank row with a count of 0. Readers must go by the count, since the row is there
// even when nothing was found.
void emptyHitTable(SearchHitTable& table) {
    table.rows.assign(1, rec::CyosaSearchRec{});
    table.count = 0;
}

}  // namespace

// Builds and connects the controls; no data is read before Form_Load. storeForm starts out as the
// normal store function, and renewOne calls it through this member, so another function can take
// its place.
frmSelect::frmSelect(QWidget* opener) : ModalScreen(opener), storeForm(&tz_TZLH_CyosaDataRenewal) {
    setObjectName(QStringLiteral("frmSelect"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u(u8"調査票登録　データ検索"));
    setFixedSize(kDesigned);
    const ui::Controls controls = ui::buildControls(*this, kControls);
    lblSagyouKbn_ = controls.get<QLabel>("lblSagyouKbn");
    lblSagyouKbn_->setAutoFillBackground(true);
    lblItem_ = controls.get<QLabel>("lblItem");
    lblItem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblListName_ = controls.get<QLabel>("lblListName");
    lblCnt_ = controls.get<QLabel>("lblCnt");
    lblCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWarning_ = controls.get<QLabel>("lblWarning");
    lblWarning_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraList_ = controls["fraList"];
    QWidget* fraSearch = controls["fraSearch0"];
    cmdSearch_ = controls.get<QPushButton>("cmdSearch");
    cmdPrint_ = controls.get<QPushButton>("cmdPrint");
    picPrint_ = controls.get<QPushButton>("picPrint");
    cmdDel_ = controls.get<QPushButton>("cmdDel");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");
    // The picture lies within the area of cmdPrint_ (left 90 against 60, width 420 against 2400),
    // so it has to be on top to be seen and clicked.
    picPrint_->raise();

    cmbList_ = ui::makeList(fraSearch, "cmbList", u(u8"調査票を選択します"), 1950);
    // Shares its place with lblListName; InitDisp shows one of the two, depending on the user.
    cmbList_->setGeometry(ui::px(720), ui::px(210), ui::px(1950), ui::px(330));
    cmbList_->hide();
    cmbErrKbn_ = ui::makeList(fraSearch, "cmbErrKbn", u(u8"エラー区分を選択します"), 2340);
    cmbErrKbn_->setGeometry(ui::px(3720), ui::px(210), ui::px(2340), ui::px(330));

    // Five data columns to match designList, where the fifth is the hidden sequence number.
    ssList_ = new grid::GridControl(fraList_, 5, kDesignRows);
    ui::nameGrid(ssList_, "ssList");
    ui::passTabOn(ssList_);
    ssList_->setFont(ui::screenFont(9));
    ssList_->setHeadingFont(ui::screenFont(9));
    ssList_->setSelection(grid::GridControl::Selection::None);
    ssList_->setColumnWidth(0, ui::px(465));
    ssList_->setDefaultRowHeight(ui::px(210));
    ssList_->setRowHeight(0, ui::px(225));
    ssList_->setGeometry(ui::px(60), ui::px(960), ui::px(7350), ui::px(7005));
    ui::chainTabOrder(
        {cmbList_, cmbErrKbn_, cmdSearch_, ssList_, cmdPrint_, picPrint_, cmdDel_, cmdCancel_});
    hits_ = new HitList(*ssList_, *lblWarning_, *lblCnt_, this);
    hits_->allowHeaderSorts();

    ui::pressedByEsc(cmdCancel_);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSelect::reject);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmSelect::cmdSearch_Click);
    connect(cmdDel_, &QPushButton::clicked, this, &frmSelect::cmdDel_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmSelect::cmdPrint_Click);
    connect(picPrint_, &QPushButton::clicked, this, [this] {
        cmdPrint_->setFocus();
        cmdPrint_Click();
    });
    // activated is sent for a choice by the user and not for setCurrentIndex, so InitDisp has to
    // call cmbList_Click itself.
    connect(cmbList_, &QComboBox::activated, this, [this] { cmbList_Click(); });
    connect(cmbErrKbn_, &QComboBox::activated, this, [this] { cmbErrKbn_Click(); });
    connect(ssList_, &grid::GridControl::clicked, this, &frmSelect::ssList_Click);
}

// Decides which of the two ways this screen works: the file from the DATA folder with the kind
// already set, or a file from IN_DATA with a kind list to choose from.
bool frmSelect::insurerSide() const { return state().Settings["VAL_USER_KBN"] == "1"; }

std::span<const rec::CyosaSearchRec> frmSelect::searchHits() const {
    // The count of this screen's own search: another list may have
    // searched since and replaced the shared condition.
    const SearchHitTable& hits = state().SearchHits;
    // The count is held between 0 and the rows really there: found = 12 with 5 rows gives 5, and a
    // negative value gives 0.
    const auto count = static_cast<std::size_t>(
        std::clamp<int32_t>(ownCondition_.found, 0, static_cast<int32_t>(hits.rows.size())));
    // The span points into the shared table and becomes invalid as soon as a search or reject
    // replaces its rows. Take it anew for each use, or copy it as cmdDel_Click does.
    return {hits.rows.data(), count};
}

std::string frmSelect::chosenKind() const { return itemText(*cmbList_).substr(0, 1); }

// Runs the set-up and the first search. The search is called here directly, because the list
// handlers only search once InitOk is set.
bool frmSelect::Form_Load() {
    ui::WaitCursor wait;
    InitOk = InitDisp();
    cmdSearch_Click();
    // Placed before it may hand the insurer's one form over unshown: the
    // form opens over it, on the screen it was opened on.
    if (InitOk) ui::centreFitted(*this, kDesigned);
    // An insurer has just one form of its own kind, so a filter or a new search has no use.
    if (insurerSide() && currentFormKind() == FormKind::Insurer) {
        cmdSearch_->setEnabled(false);
        ui::setBackColor(cmbErrKbn_, ui::buttonFace());
        cmbErrKbn_->setEnabled(false);
        // Goes straight to that form when it can be edited and the list holds no warning. isHidden
        // is asked because isVisible would be false for every label while the window itself is not
        // yet shown.
        if (InitOk && modifyOrDelete(currentWorkMode()) && lblWarning_->isHidden() &&
            hits_->dataRows() >= 1) {
            // The call returns when the form has closed. InitOk then becomes false, and with it
            // the result, so the list is not shown after the form.
            ssList_Click(1, 1);
            InitOk = false;
        }
    }
    return InitOk;
}

// Fills texts, lists and buttons for the user and the work mode. A code list that cannot be loaded
// is reported here and gives false.
bool frmSelect::InitDisp() {
    return trapped(
        {"frmSelect.InitDisp", u8"初期表示_調査票登録ﾃﾞｰﾀ検索画面", u8"初期表示時失敗"}, [&] {
            ProgramState& s = state();
            setWindowTitle(ui::programCaption());
            const bool insurer = insurerSide();
            lblItem_->setText(ui::fromCp932(
                trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                           s.Settings["VAL_TODOUFUKEN_NAME"] + sjis(u8"　") +
                           (insurer ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName))));
            if (!insurer) cmdCancel_->setToolTip(u(u8"登録保険者一覧画面へ戻ります"));
            lblListName_->setVisible(insurer);
            cmbList_->setVisible(!insurer);
            // On the insurer side the kind is set before this screen opens, so the columns can be
            // laid out now. Otherwise cmbList_Click does it once the kind list is filled.
            if (insurer) {
                lblListName_->setText(ui::fromCp932(s.ChosahyoCaption));
                designList(s.CurrentChosahyoKbn);
            }
            lblSagyouKbn_->setText(ui::fromCp932(s.SagyoKbnCaption));
            // The stored colour is usually a BGR value, but the system colour for inquiry mode has
            // the top bit set and is no BGR value, so it is compared unsigned and replaced by the
            // button colour.
            const auto color = static_cast<uint32_t>(s.SagyoKbnColor);
            ui::setBackColor(lblSagyouKbn_,
                             color == kSystemButtonFace ? ui::buttonFace() : ui::fromBgr(color));
            clearList();
            lblCnt_->setText(QStringLiteral("0"));

            struct Fill {
                QComboBox* box;
                const char* codeKind;
                const char* first;
                const char8_t* step;
            };
            // The kind list is loaded only where it is shown; the status list is needed by both
            // kinds of user.
            std::vector<Fill> fills{{cmbErrKbn_, "err_kbn", "0", u8"初期表示-エラー区分"}};
            if (!insurer)
                fills.push_back({cmbList_, "chosahyo_kbn_v08", "1", u8"初期表示-調査票設定"});
            for (const Fill& f : fills) {
                std::string failed;
                if (ui::tz_SetObject(kCodeTableName, f.codeKind, f.first, 1, *f.box, failed,
                                     s.LastRtn)) {
                    if (f.box == cmbErrKbn_) cmbErrKbn_->insertItem(0, u(u8"指定なし"));
                    continue;
                }
                if (failed.empty())
                    setPendingMessage("B0020", sjis(f.step), "tz_SetObject",
                                      sjis(u8"RTN = 該当データなし"));
                else
                    setPendingMessage("B0020", sjis(f.step), failed,
                                      "RTN = " + std::to_string(s.LastRtn));
                tz_DispMsgBox();
                return false;
            }
            if (!insurer) {
                // A negative index turns into a huge number in the cast, so the one comparison
                // below covers both ends of the table.
                const auto picked = static_cast<std::size_t>(s.PickedHokensyaIndex);
                if (picked < s.KnrTable.rows.size()) {
                    const rec::KnrTblRec& counts = s.KnrTable.rows[picked];
                    // Kinds of which the picked insurer sent nothing leave the list. With 1, 0 and
                    // 40 records, for example, the entry beginning with 2 goes and the other two
                    // remain.
                    const std::pair<char, int32_t> kinds[] = {{'1', counts.insurerForm.records},
                                                              {'2', counts.householdForm.records},
                                                              {'3', counts.memberForm.records}};
                    for (const auto& [digit, records] : kinds) {
                        if (records != 0) continue;
                        for (int i = 0; i < cmbList_->count(); ++i) {
                            if (cmbList_->itemText(i).startsWith(QLatin1Char(digit))) {
                                cmbList_->removeItem(i);
                                break;
                            }
                        }
                    }
                }
                // The first kind that is left becomes the chosen one. Setting the index sends no
                // activated signal, so the handler is called by hand to lay out the columns and
                // load the check texts.
                cmbList_->setCurrentIndex(0);
                cmbList_Click();
            }
            cmbErrKbn_->setCurrentIndex(0);
            BtnCtrl();
            lblWarning_->hide();
            const WorkMode mode = currentWorkMode();
            // The bulk button exists only in the two editing modes and starts disabled; DispData
            // enables it once a mismatched form is listed.
            cmdDel_->setVisible(modifyOrDelete(mode));
            cmdDel_->setEnabled(false);
            if (modifyOrDelete(mode))
                cmdDel_->setText(mode == WorkMode::Delete ? u(u8"不一致分一括削除")
                                                          : u(u8"不一致分一括修正"));
            s.clearPendingMessage();
            return true;
        });
}

// Drawing is off while the rows go, so the grid is repainted once. The warning is hidden too,
// since it spoke of the old rows.
void frmSelect::clearList() {
    ssList_->setReDraw(false);
    hits_->clear();
    ssList_->setReDraw(true);
    lblWarning_->hide();
}

// Sets the columns and the notes below the grid. The notes differ by user because the comparison
// does: with the picked insurer on one side, with the basic settings on the other. For an
// insurer's form seen from the other side the mismatch note stays empty.
void frmSelect::designList(const std::string& kind) {
    const std::optional<FormKind> formKind = formKindOf(kind);
    const bool household = formKind == FormKind::Household;
    const bool member = formKind == FormKind::Member;
    const bool insurer = insurerSide();
    std::string mismatchCaption;
    if (!insurer && (household || member))
        mismatchCaption = sjis(u8"■選択した保険者以外又は群別不正又は報告ｼｽﾃﾑを利用してない調査票");
    else if (insurer && (household || member))
        mismatchCaption =
            sjis(u8"※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません");
    else if (insurer && formKind == FormKind::Insurer)
        mismatchCaption = sjis(u8"※青文字 = 都道府県又は保険者が基本情報と一致していません");
    // The extraction number has 6 digits for households and 5 for members; 0 and a blank heading
    // go with the insurer form, which has none.
    hits_->design({
        // The SEQ column is hidden, so the update time takes some of its room.
        .columns = {{HitField::NumberingNo, u(u8"ナンバリング番号"), 1700},
                    {HitField::ExtractionNo,
                     household || member ? u(u8"抽出番号") : QStringLiteral(" "), 1185},
                    {HitField::Status, u(u8"エラー区分"), 1260},
                    {HitField::Updated, u(u8"更新日時"), 2400},
                    {HitField::Seq, QStringLiteral("SEQ"), 1080}},
        .minimumRows = kDesignRows,
        .extractionWidth = household ? 6
                           : member  ? 5
                                     : 0,
        .mismatchCaption = mismatchCaption,
        .badExtractionCaption = sjis(u8"※必須項目 = 抽出番号の不正です"),
    });
    // The SEQ column only ties a row to its hit; nobody reads it.
    ssList_->setColumnHidden(5, true);
}

void frmSelect::cmbList_Click() {
    // Remembered for reject, which empties the check tables only if this screen was the one that
    // loaded them.
    KindListUsed = true;
    const std::string kind = chosenKind();
    designList(kind);
    cmdPrint_->setEnabled(false);
    picPrint_->setEnabled(false);
    // The tables are emptied before the texts of the new kind are loaded, so no texts of the old
    // kind remain.
    emptyCheckTables();
    if (const std::optional<FormKind> formKind = formKindOf(kind))
        tz_GetChkErrTxt(checkTableOf(*formKind));
    // During InitDisp the search is left to Form_Load; later each change of kind searches at once.
    if (InitOk) cmdSearch_Click();
}

void frmSelect::cmbErrKbn_Click() {
    if (InitOk) cmdSearch_Click();
}

// Searches the one file and either fills the grid or shows why it could not. It clears the pending
// message at the start, so a caller that wants its own message shown must set it after this call.
void frmSelect::cmdSearch_Click() {
    ui::WaitCursor wait;
    ProgramState& s = state();
    trapped({"frmSelect.cmdSearch_Click", u8"検索画面", u8"ﾃﾞｰﾀ抽出失敗"}, [&] {
        s.clearPendingMessage();
        const WorkMode mode = currentWorkMode();
        // What acts on the list is switched off before the list is emptied. DispData and BtnCtrl
        // switch it on again if the new rows allow it.
        if (modifyOrDelete(mode)) cmdDel_->setEnabled(false);
        if (mode == WorkMode::Print) {
            cmdPrint_->setEnabled(false);
            picPrint_->setEnabled(false);
        }
        clearList();
        repaint();

        std::string insurerNo;
        std::string path;
        if (insurerSide()) {
            insurerNo = s.Settings["VAL_HOKENSYA_NO"];
            // The file name was set before this screen opened and is used as it is.
            path = platform::joinPath(s.Settings["DATA"], "\\" + s.CurrentDataFile);
        } else {
            // The shared kind, caption and file name are replaced by those of the choice made
            // here, and later steps such as ssList_Click and renewOne read them from there.
            s.CurrentChosahyoKbn = chosenKind();
            // Drops the digit and the character after it. The start is held to the text's length
            // because substr throws when it lies beyond the end, as with an empty list.
            s.ChosahyoCaption = trimBlanks(
                itemText(*cmbList_).substr(std::min<std::size_t>(2, itemText(*cmbList_).size())));
            s.CurrentNohinDate.clear();
            s.CurrentNohinFile.clear();
            s.CurrentReadLog.clear();
            insurerNo = s.PickedHokensyaNo;
            // A picked number of any other form is the wrapper's refusal.
            if (threeDigits(insurerNo)) {
                const std::optional<FormKind> kind = currentFormKind();
                const std::string era = s.Settings["VAL_NENGO_NAME"] + s.Settings["VAL_NENDO"];
                s.CurrentDataFile = kind ? tzlh::nohinFileName(era, s.Settings["VAL_TODOUFUKEN_NO"],
                                                               insurerNo, static_cast<int>(*kind))
                                         : std::string();
                path = platform::joinPath(s.Settings["IN_DATA"], "\\" + s.CurrentDataFile);
            }
        }
        // A leading digit filters by status; the entry inserted at the top begins with none and so
        // gives a blank, which stands for no filter.
        const std::string chosenStatus = itemText(*cmbErrKbn_).substr(0, 1);
        const std::string statusFilter =
            !chosenStatus.empty() && chosenStatus[0] >= '0' && chosenStatus[0] <= '9' ? chosenStatus
                                                                                      : " ";
        bool found = false;
        // No path means that the picked insurer number was not three digits. Nothing is searched,
        // and the code 0 leads to the message for no data.
        if (path.empty())
            s.LastRtn = 0;
        else
            found = tz_TZLH_CyosaDataSearch(-1, insurerNo, s.CurrentChosahyoKbn, statusFilter, path,
                                            s.LastRtn);
        // Taken before DispData, because searchHits gets its count from this copy. cmdPrint_Click
        // puts it back into the shared state before it prints.
        ownCondition_ = s.SearchCond;
        if (found) {
            if (DispData()) s.clearPendingMessage();
            return true;
        }
        lblCnt_->setText(QStringLiteral("0"));
        // cmdDel_Click sets this flag before it searches again: after a bulk run an empty list is
        // an expected result and needs no box.
        if (s.LastRtn == 0 && SkipNoDataNotice) {
            SkipNoDataNotice = false;
            return true;
        }
        if (s.LastRtn == 0) {
            setPendingMessage("B0030", sjis(u8"データ"), "", "");
        } else if (s.LastRtn == -1) {
            setPendingMessage(
                "B0030", sjis(u8"調査票ファイル"), "",
                s.Settings["SYS_NAME"] + "_" + s.Settings["VAL_TODOUFUKEN_NO"] + insurerNo);
        } else if (s.LastRtn == kSearchOverMaximum) {
            const hits::Notice n =
                hits::overMaximumNotice(s.ChosahyoCaption, sjis(u8"エラー区分を指定して検索"));
            setPendingMessage(n.id, n.x, n.y, n.z);
        } else if (s.LastRtn == -3) {
            // The technical text is pending while the log is written, then the text about the file
            // size takes its place for the box.
            setPendingMessage(
                "B0010", sjis(u8"検索処理"), "tzLH_CyosaDataSearch",
                hits::rtnText(s.LastRtn) + sjis(u8" ﾌｧｲﾙｻｲｽﾞｴﾗｰ / FILE = ") + s.CurrentDataFile);
            tz_SystemLog(kLogUnsuccessful);
            setPendingMessage(
                "B0140",
                sjis(u8"検索対象の調査票ファイル（") + s.CurrentDataFile + sjis(u8"）のサイズ"),
                sjis(u8"間違ってます"), sjis(u8"確認"));
        } else {
            setPendingMessage("B0010", sjis(u8"検索処理"), "tzLH_CyosaDataSearch",
                              hits::rtnText(s.LastRtn));
        }
        tz_DispMsgBox();
        return true;
    });
    // Reached after every outcome, so the buttons fit the rows now in the grid and the list counts
    // as fresh again.
    BtnCtrl();
    ListStale = false;
}

// Fills and sorts the grid with drawing off, so the steps in between do not flicker. The bulk
// button depends on the same mismatch test by which cmdDel_Click later picks its forms.
bool frmSelect::DispData() {
    return trapped({"frmSelect.DispData", u8"データ表示", u8"DispData"}, [&] {
        const std::span<const rec::CyosaSearchRec> hits = searchHits();
        ssList_->setReDraw(false);
        hits_->fill(hits);
        hits_->sortByAllColumns();
        hits_->showFirstCell();
        ssList_->setReDraw(true);
        const bool anyMismatch = std::any_of(hits.begin(), hits.end(), [](const auto& hit) {
            return hits::rowMark(hit.mismatch, false) == hits::RowMark::Mismatch;
        });
        if (modifyOrDelete(currentWorkMode()) && anyMismatch) cmdDel_->setEnabled(true);
        return true;
    });
}

// Copies the hits into the shared selection in the order in which the grid shows them, so the
// entry screen and the print follow the user's sorting. Each displayed number is an index into the
// hits: with hits A, B, C and the order 2, 0, 1 the selection becomes C, A, B.
void frmSelect::selectListedKeys() {
    ProgramState& s = state();
    const std::span<const rec::CyosaSearchRec> hits = searchHits();
    // At least one row is allocated so that the table has a row even with no hits; the count set
    // at the end tells the true number.
    s.SelectedKeys.rows.assign(std::max<std::size_t>(hits.size(), 1), rec::CyosaSearchRec{});
    const std::vector<int> order = hits_->displayOrder();
    std::size_t listed = 0;
    for (const int seq : order)
        if (seq >= 0 && static_cast<std::size_t>(seq) < hits.size())
            s.SelectedKeys.rows[listed++] = hits[static_cast<std::size_t>(seq)];
    s.SelectedKeys.count = static_cast<int32_t>(listed);
}

// The whole grid is turned white first, so at most one row is coloured. Row 0 or less only removes
// the colour.
void frmSelect::highlightRow(int row) {
    ssList_->setBackColor(ssList_->allCells(), ui::bgr::White);
    if (row >= 1) ssList_->setBackColor({1, row, ssList_->maxCols(), row}, kClickedRow);
}

// Opens the clicked form in the entry screen of its kind. In print mode a click does nothing.
void frmSelect::ssList_Click(int /*col*/, int row) {
    ProgramState& s = state();
    if (currentWorkMode() == WorkMode::Print) return;
    s.clearPendingMessage();
    const int rows = hits_->dataRows();
    // Row 0 is the heading, and rows past the last hit are blank filler; neither has a form behind
    // it.
    if (row < 1 || row > rows) return;
    trapped({"frmSelect.ssList_Click", u8"検索画面", u8"ﾘｽﾄ選択"}, [&] {
        selectListedKeys();
        highlightRow(row);
        // The position counts from 1 like the grid rows, the table from 0: a click on row 3 stores
        // 3 and takes rows[2].
        s.SelectedKeyPos = row;
        s.SelectedKeyCount = rows;
        s.CurrentRecNo =
            hits::hitText(s.SelectedKeys.rows[static_cast<std::size_t>(row - 1)].numberingNo);
        const bool read = tz_TZLH_CyosaDataGet(s.CurrentChosahyoKbn, s.CurrentDataFile,
                                               s.CurrentRecNo, s.LastRtn);
        // The list may be older than the file, so the deleted flag is tested on the form just read
        // and a form deleted meanwhile is not opened.
        if (read && !formDeleted()) {
            s.resetHistory();
            const std::optional<FormKind> kind = currentFormKind();
            // The highlight afterwards uses the shared position instead of the clicked row, so it
            // follows if that position has moved. The list counts as stale from here on, as the
            // form may have been changed.
            if (kind &&
                ui::openScreen(ui::entryScreenOf(*kind), this, ui::fromCp932(s.ChosahyoCaption))) {
                highlightRow(s.SelectedKeyPos);
                ListStale = true;
            }
            return true;
        }
        if (read)
            setPendingMessage("B0030", sjis(u8"削除済みの為、データ"), "", "");
        else if (s.LastRtn == -1)
            setPendingMessage("B0030", sjis(u8"データ"), "", "");
        else
            setPendingMessage("B0010", sjis(u8"調査票検索"), "tzLH_CyosaDataGet",
                              hits::rtnText(s.LastRtn));
        tz_DispMsgBox();
        return true;
    });
}

// The print buttons show only in inquiry and print mode; in the other modes nothing here is
// touched. With rows, the buttons and the frame follow PrintRunning, so they are locked during a
// print. Without rows only the print buttons are switched off.
void frmSelect::BtnCtrl() {
    const WorkMode mode = currentWorkMode();
    const bool printing = mode == WorkMode::Inquiry || mode == WorkMode::Print;
    cmdPrint_->setVisible(printing);
    picPrint_->setVisible(printing);
    if (!printing) return;
    if (hits_->dataRows() >= 1) {
        for (QWidget* w : {static_cast<QWidget*>(cmdCancel_), static_cast<QWidget*>(cmdPrint_),
                           static_cast<QWidget*>(picPrint_), fraList_})
            w->setEnabled(!PrintRunning);
        // The single insurer form has nothing to search again.
        cmdSearch_->setEnabled(!PrintRunning &&
                               !(insurerSide() && currentFormKind() == FormKind::Insurer));
    } else {
        cmdPrint_->setEnabled(false);
        picPrint_->setEnabled(false);
    }
}

// Shows the notice and searches again but does not carry out what was asked: the user looks at the
// fresh list and presses the button again.
void frmSelect::refuseStaleList(const QString& caption) {
    setPendingMessage("B0900",
                      sjis(u8"情報が古い可能性があります。") + "\r" +
                          sjis(u8"再検索を行いますので、再度、") + "\"" + cp932(caption) +
                          sjis(u8"ボタン") + "\"" + sjis(u8"を押下して下さい。"),
                      "", "");
    tz_DispMsgBox();
    cmdSearch_Click();
    ListStale = false;
}

// Corrects or deletes one form for the bulk run. False ends the run, with a message pending for
// the caller if there is something to show. True lets it go on, which includes a form the wrapper
// refused; that one is counted in notStored. keptNamed carries over from form to form so that a
// submission file that stays is reported once.
bool frmSelect::renewOne(const rec::CyosaSearchRec& hit, const std::string& caption, int& notStored,
                         bool& keptNamed) {
    ProgramState& s = state();
    const std::string& kind = s.CurrentChosahyoKbn;
    const std::string recNo = hits::hitText(hit.numberingNo);
    // Reads LastRtn when it is called, so each path must set the code first. It leaves its own
    // text as the pending message, which the paths below replace when the user is to see another
    // one.
    auto failureLine = [&](const char* procedure) {
        setPendingMessage("B0060", caption, procedure,
                          hits::rtnText(s.LastRtn) + " CYOUSA_CD = " + kind + " REC_NO = " + recNo);
        tz_SystemLog(kLogUnsuccessful);
    };
    // One hold from the read of the form until the submission's withdrawal
    // for its write is settled: no other program changes the form or
    // records a submission meanwhile.
    const std::string storePath = storePathOfKind(kind);
    // Declared before the withdrawal. Objects are destroyed in reverse order, so on an early exit
    // the withdrawal ends first, while this hold still exists.
    StoreHold hold;
    if (const StoreHold::Outcome held = hold.take(storePath); held != StoreHold::Outcome::Held) {
        s.LastRtn = held == StoreHold::Outcome::Stopped ? kRenewalStopped : kStoreIoError;
        failureLine("TZLH_CyosaDataRenewal");
        if (held == StoreHold::Outcome::Failed)
            setRenewalFailureMessage(caption, hits::rtnText(s.LastRtn), s.LastRtn, 0);
        return false;
    }
    // Checked after the hold is taken and before the settings are used. The correction writes
    // configured numbers into the form, so settings changed since they were read would put
    // outdated values into it.
    if (!settingsAsRead()) {
        s.LastRtn = kSettingsChanged;
        failureLine("TZLH_CyosaDataRenewal");
        setSettingsChangedMessage();
        return false;
    }
    // The form is read again under the hold instead of using the listed hit, which only supplies
    // the number to look for.
    if (!tz_TZLH_CyosaDataGet(kind, s.CurrentDataFile, recNo, s.LastRtn)) {
        if (s.LastRtn == -1) {
            setPendingMessage("B0030", sjis(u8"データ"), "", "");
        } else {
            failureLine("TZLH_CyosaDataGet");
            setPendingMessage("B0010", sjis(u8"調査票検索"), "tzLH_CyosaDataGet",
                              hits::rtnText(s.LastRtn));
        }
        return false;
    }
    // A form deleted since the search ends the whole run. It is logged as an end rather than a
    // failure, and the user gets the text for a deleted form.
    if (formDeleted()) {
        setPendingMessage("B0060", caption, "TZLH_CyosaDataRenewal", sjis(u8"削除済み"));
        tz_SystemLog(kLogEnd);
        setPendingMessage("B0030", sjis(u8"削除済みの為、データ"), "", "");
        return false;
    }
    if (currentWorkMode() == WorkMode::Modify) correctToSettings(kind);
    // The submission goes aside before the store can change, so that no run
    // cut short leaves a submission older than the store it was made from;
    // a write that leaves the store as it was puts it back.
    SubmissionWithdrawal withdrawal;
    if (!withdrawal.withdraw(kind, storePath)) {
        // The configuration file did not take the withdrawal: the run ends
        // with nothing more written, as after a stop at the store's notice.
        const WithdrawalResult& kept = withdrawal.settle();
        // Freed before the report, so other programs do not wait while a box is open.
        hold.release();
        s.LastRtn = kept.outcome == WithdrawalOutcome::Stopped ? kRenewalStopped : 0;
        failureLine("TZLH_CyosaDataRenewal");
        reportWithdrawal(kept, caption);
        return false;
    }
    // The return value alone does not tell how it went: false with a code of 0 is a refusal that
    // is counted below, false with any other code ends the run.
    const bool stored = storeForm(kind, s.LastRtn);
    // Saved at once, because settle and the calls after it may change errno before the failure
    // message needs it.
    const int failure = errno;
    const WithdrawalResult& settled = withdrawal.settle();
    // Told once the store is free: another program need not wait on a box.
    hold.release();
    // A submission file that cannot go is named once in a run.
    const bool kept = settled.outcome == WithdrawalOutcome::FileKept;
    if (!(kept && keptNamed)) reportWithdrawal(settled, caption);
    keptNamed = keptNamed || kept;
    if (stored) return true;
    if (s.LastRtn == 0) {
        // Refused or trapped by the wrapper itself: counted, the run goes on.
        ++notStored;
        return true;
    }
    failureLine("TZLH_CyosaDataRenewal");
    // When the user stopped the write there is no failure to explain, so only the log line is
    // made.
    if (s.LastRtn != kRenewalStopped)
        setRenewalFailureMessage(caption, hits::rtnText(s.LastRtn), s.LastRtn, failure);
    return false;
}

// Applies the correction or deletion to each mismatched form in the list, after a confirmation,
// then searches again and reports the result. What is done to a form depends on the work mode; the
// button's caption serves as the name of the action in the texts.
void frmSelect::cmdDel_Click() {
    ProgramState& s = state();
    // Opened forms may have changed since the search, so the mismatch marks cannot be relied on.
    // The user gets a fresh list instead of a run.
    if (ListStale) {
        refuseStaleList(cmdDel_->text());
        return;
    }
    const std::string caption = cp932(cmdDel_->text());
    const std::optional<FormKind> kind = currentFormKind();
    // The question names the fields that are compared; the group is among them only for households
    // and members.
    const bool grouped = kind == FormKind::Household || kind == FormKind::Member;
    setPendingMessage(
        "B0090",
        sjis(grouped ? u8"都道府県番号・保険者番号・群別の" : u8"都道府県番号・保険者番号の") +
            caption,
        "", "");
    tz_DispMsgBox();
    if (s.MsgAnswer == msgbox::AnswerNo) return;

    ui::WaitCursor wait;
    // Built from the caption, so the text for a trapped error names the action in use. The trap
    // takes char8_t text, hence the copy into a u8string.
    const std::string stepUtf8 = (cmdDel_->text() + u(u8"失敗")).toStdString();
    const std::u8string step(stepUtf8.begin(), stepUtf8.end());
    trapped({"frmSelect.cmdDel", u8"検索画面", step}, [&] {
        setPendingMessage("B0050", caption, "TZLH_CyosaDataRenewal", "");
        tz_SystemLog(kLogStart);
        int notStored = 0;
        bool keptNamed = false;
        // A copy, because the span looks into the shared table, and the loop must not depend on
        // that table staying as it is while forms are read and written.
        const std::vector<rec::CyosaSearchRec> hits(searchHits().begin(), searchHits().end());
        for (const rec::CyosaSearchRec& hit : hits) {
            // Forms that match are passed over, so of 10 listed forms with 3 mismatches only those
            // 3 are read and stored.
            if (hits::rowMark(hit.mismatch, false) != hits::RowMark::Mismatch) continue;
            if (!renewOne(hit, caption, notStored, keptNamed)) {
                // A stop of the user's leaves nothing to show.
                if (!s.MsgId.empty()) tz_DispMsgBox();
                return true;
            }
        }
        // Reached only when no form ended the run. With refused forms the log entry is marked as
        // unsuccessful, although the others were stored.
        setPendingMessage("B0060", caption, "TZLH_CyosaDataRenewal", hits::rtnText(s.LastRtn));
        tz_SystemLog(notStored > 0 ? kLogUnsuccessful : kLogEnd);
        // The search comes before the final message because it clears whatever is pending. The
        // flag keeps it from announcing an empty list as missing data.
        SkipNoDataNotice = true;
        cmdSearch_Click();
        // With 2 forms refused the box gives that number as not updated; with none it only reports
        // the end.
        if (notStored > 0)
            setPendingMessage("B0080", caption, "TZLH_CyosaDataRenewal",
                              sjis(u8"未更新 = ") + std::to_string(notStored));
        else
            setPendingMessage("B0060", caption, "", "");
        tz_DispMsgBox();
        s.clearPendingMessage();
        return true;
    });
}

// Prints the listed forms in their displayed order. A second call during a print is ignored.
void frmSelect::cmdPrint_Click() {
    if (PrintRunning) return;
    ProgramState& s = state();
    // Only the insurer side is sent back for a fresh search; the other side prints the list as it
    // stands, and the stale mark is dropped.
    if (insurerSide() && ListStale) {
        refuseStaleList(cmdPrint_->text());
        return;
    }
    ListStale = false;
    ui::WaitCursor wait;
    // Set before BtnCtrl, so that the buttons are locked while the lists are made and printed.
    PrintRunning = true;
    BtnCtrl();
    trapped({"frmSelect.cmdPrint_Click", u8"調査票登録一覧", u8"cmdPrint_Click"}, [&] {
        // Done anew for each print, so a sorting changed since the last click on a row is taken
        // into account.
        selectListedKeys();
        const std::string kind = s.CurrentChosahyoKbn;
        // Another list may have searched since: print what this one found.
        s.SearchCond = ownCondition_;
        // The error list comes first and ends the run if it fails. The list file is then checked
        // before tz_PrintReport is called for the kind.
        if (!tz_PrintErrLst(kind, s.LastRtn)) return false;
        const std::optional<FormKind> formKind = formKindOf(kind);
        if (!formKind ||
            !tz_ChkLstFile(sjis(u8"調査票リスト"), printListPath(formPrintKind(*formKind))))
            return false;
        tz_PrintReport(formPrintKind(*formKind), this);
        return true;
    });
    // Placed after the trapped step so that a failed print unlocks the screen too; while the flag
    // is set, reject refuses to close.
    PrintRunning = false;
    BtnCtrl();
}

// Refuses to close during a print. Otherwise it empties the shared hits and the selection, and the
// check tables only if this screen loaded them through its kind list; on the insurer side they are
// left as they were.
void frmSelect::reject() {
    if (PrintRunning) return;
    ProgramState& s = state();
    emptyHitTable(s.SearchHits);
    emptyHitTable(s.SelectedKeys);
    if (KindListUsed) emptyCheckTables();
    ModalScreen::reject();
}

}  // namespace ostrand::lists
