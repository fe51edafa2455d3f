/*
 * Collects the forms of one kind from the received files of the insurers in the shared table,
 * shows them merged in a single grid and writes them all out as CSV. Choosing a kind drives
 * everything: optList_Click sets the hidden list, redesigns the columns and searches, and DispData
 * shows the result. CsvHits and CsvHitSources run in parallel by index, so the CSV run can go back
 * to the file each hit came from. A folder has to be picked after the search, and a change of kind
 * drops it again. CsvRunning locks the screen during a run.
 */
#include "lists/frmOutCsvCiSe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ListControlRows.h"
#include "NohinFileName.h"
#include "grid/GridControl.h"
#include "lists/FolderView.h"
#include "lists/HitList.h"
#include "ostrand/CodeLists.h"
#include "ostrand/CsvWriter.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FormKind.h"
#include "ostrand/HitRules.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RunFormReader.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"
#include "ui/CaptionedValue.h"
#include "ui/CodeBoxes.h"
#include "ui/ControlTable.h"
#include "ui/PathLabel.h"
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

// Sizes are in design units and pass through ui::px before Qt sees them. The frame width follows
// from the window width: 10965 - 120 = 10845.
constexpr int kWindowWidth = 10965;
constexpr int kWindowHeight = 8520;
constexpr int kFrameWidth = kWindowWidth - 120;
constexpr int kMinimumRows = 30;
constexpr QSize kDesigned{ui::px(kWindowWidth), ui::px(kWindowHeight)};
// Read through ui::fromBgr, so the low byte is red: 12632319 is 0xC0C0FF, which gives red 255,
// green 192 and blue 192, a light red.
constexpr uint32_t kChosenOption = 12632319;

// The constructor looks these controls up by name, so a name changed here must change there too.
// Label3, lblSubTitle0 and cmdSearch carry no geometry because the constructor hides them.
constexpr ControlRow kControls[] = {
    rows::titleBar("出力調査票一覧", kWindowWidth),
    {.name = "lblItem",
     .kind = ControlKind::Label,
     .left = 3000,
     .top = 375,
     .width = kWindowWidth - 3120,
     .height = 270,
     .fore = 128,
     .points = 9.75},
    {.name = "fraSearch0",
     .kind = ControlKind::Frame,
     .caption = "出力調査票一覧",
     .left = 60,
     .top = 660,
     .width = kFrameWidth,
     .height = 5730},
    {.name = "optList0",
     .kind = ControlKind::Button,
     .caption = "保険者票",
     .parent = "fraSearch0",
     .left = 120,
     .top = 300,
     .width = 1500,
     .height = 390,
     .tip = "市町村票を選択します"},
    {.name = "optList1",
     .kind = ControlKind::Button,
     .caption = "世帯票",
     .parent = "fraSearch0",
     .left = 1650,
     .top = 300,
     .width = 1500,
     .height = 390,
     .tip = "世帯票を選択します"},
    {.name = "Label3", .kind = ControlKind::Label, .caption = "調査票", .parent = "fraSearch0"},
    {.name = "lblSubTitle0",
     .kind = ControlKind::Label,
     .caption = "エラー区分",
     .parent = "fraSearch0"},
    {.name = "cmdSearch", .kind = ControlKind::Button, .caption = "検索", .parent = "fraSearch0"},
    rows::hitCount("fraSearch0", 120, 5370),
    rows::hitUnit("fraSearch0", 120, 5370),
    rows::hitLegend("fraSearch0", 120, 5370, kFrameWidth - 1470),
    {.name = "lblYajirusi0",
     .kind = ControlKind::Label,
     .caption = "▼",
     .left = kWindowWidth / 2 - 150,
     .top = 6405,
     .width = 300,
     .height = 270,
     .fore = 0x00808080,
     .points = 11.25,
     .centred = true},
    {.name = "fraFileSave1",
     .kind = ControlKind::Frame,
     .caption = "CSVファイルの保存場所",
     .left = 60,
     .top = 6690,
     .width = kFrameWidth,
     .height = 1080},
    {.name = "lblFileName",
     .kind = ControlKind::PathLabel,
     .parent = "fraFileSave1",
     .left = 120,
     .top = 300,
     .width = kFrameWidth - 900,
     .height = 600,
     .back = 0x00FFFFFF,
     .bordered = true},
    {.name = "cmdFileSelect",
     .kind = ControlKind::Button,
     .caption = "…",
     .parent = "fraFileSave1",
     .left = kFrameWidth - 660,
     .top = 360,
     .width = 480,
     .height = 480,
     .tip = "ﾌｧｲﾙの保存場所を選択します"},
    {.name = "cmdCsv",
     .kind = ControlKind::Button,
     .caption = "ＣＳＶファイル作成",
     .left = 60,
     .top = 7920,
     .width = 2700,
     .height = 450,
     .tip = "CSVファイルを作成します"},
    {.name = "picCsv",
     .kind = ControlKind::PictureButton,
     .left = 2805,
     .top = 7935,
     .width = 420,
     .height = 420,
     .tip = "CSVファイルを作成します",
     .icon = QStyle::SP_DialogSaveButton},
    rows::backButton(kWindowWidth, 7920, 450, "保険者一覧画面へ戻ります"),
};

// u8 literals are char8_t in C++20 while QString::fromUtf8 is given a plain char pointer, hence
// the cast.
QString u(const char8_t* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// Yields an empty string both for an index outside the list, such as -1 when nothing is selected,
// and for text that CP932 cannot hold. Callers therefore test the length before they take a part
// of it.
std::string entryText(const QComboBox& box, int index) {
    return ui::toCp932(box.itemText(index)).value_or(std::string());
}

// The length must match exactly, so blanks and missing digits fail: "001" with count 3 passes,
// "01" and "1  " do not.
bool digitsOnly(std::string_view text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only the household kind gets the extraction number column, with six digits to check. For the
// other kinds, and for no kind at all, the column stays as a blank heading with width 0, so the
// grid keeps its six columns whichever kind is shown.
HitListDesign designFor(std::optional<FormKind> kind) {
    const bool household = kind == FormKind::Household;
    return {
        .columns = {{HitField::InsurerNo, u(u8"保険者番号"), 1000},
                    {HitField::InsurerName, u(u8"保険者名"), 2900},
                    {HitField::NumberingNo, u(u8"ナンバリング番号"), 1550},
                    {HitField::ExtractionNo, household ? u(u8"抽出番号") : QStringLiteral(" "),
                     1100},
                    {HitField::Status, u(u8"エラー区分"), 1095},
                    // Wider than the design's 1710: the IPA font needs it for a
                    // whole date-time.
                    {HitField::Updated, u(u8"更新日時"), 2100}},
        .minimumRows = kMinimumRows,
        .extractionWidth = household ? 6 : 0,
        .mismatchCaption = household
                               ? sjis(u8"※青文字 = 都道府県番号か保険者番号か群別の不正、又は、"
                                      u8"報告ｼｽﾃﾑを利用してない調査票")
                               : sjis(u8"※青文字 = 都道府県番号か保険者番号の不正、又は、"
                                      u8"報告ｼｽﾃﾑを利用してない調査票"),
        .badExtractionCaption = household ? sjis(u8"※必須項目 = 抽出番号の不正です") : "",
    };
}

// What the writers of a run need; the captions only reach their messages.
csv::CsvRunSetup runSetup(const std::string& folder, std::string kindCaption = {},
                          std::string buttonCaption = {}) {
    // The settings are read anew at each call, so a setup reflects them as they stand when the
    // folder is shown or the run begins. The values go in by position; keep their order in step
    // with CsvRunSetup.
    const SettingsMirror& settings = state().Settings;
    return {folder,
            settings["VAL_NENGO_NAME"],
            settings["VAL_NENDO"],
            settings["VAL_TODOUFUKEN_NO"],
            std::move(kindCaption),
            std::move(buttonCaption),
            settings["OUT_DATA"]};
}

// The message of a failed search of one received file.
void prepareSearchFailure(int32_t rtn, const std::string& dataFile, const std::string& insurerNo,
                          const std::string& errorKind) {
    // Only prepares the pending message; cmdSearch_Click shows it after its trap has ended. A
    // return code of 0 also arrives here for a table key that is not made of digits, and dataFile
    // is then empty.
    const std::string code = hits::rtnText(rtn);
    switch (rtn) {
        case 0:
            setPendingMessage("B0030",
                              sjis(u8"調査票ファイル（") + dataFile + sjis(u8"）内に") + "\r" +
                                  sjis(u8"検索条件（保険者番号=") + insurerNo +
                                  sjis(u8"/ｴﾗｰ区分=") + errorKind + sjis(u8"）に該当するデータ"),
                              "", code + sjis(u8" ﾃﾞｰﾀなし / FILE = ") + dataFile);
            return;
        case -1:
            setPendingMessage("B0030", sjis(u8"調査票ファイル"), "",
                              code + sjis(u8" ﾌｧｲﾙ未存在 / FILE = ") + dataFile);
            return;
        case kSearchOverMaximum: {
            const hits::Notice n = hits::overMaximumNotice(
                state().ChosahyoCaption + sjis(u8"（") + dataFile + sjis(u8"）"),
                sjis(u8"エラー区分を指定して検索"));
            setPendingMessage(n.id, n.x, n.y, n.z);
            return;
        }
        // Two messages follow each other here: the technical one is pending while tz_SystemLog
        // runs, then the one about the file size replaces it for the box. Swapping them would show
        // the user the wrong text.
        case -3:
            setPendingMessage("B0010", sjis(u8"検索処理"), "tzLH_CyosaDataSearch",
                              code + sjis(u8" ﾌｧｲﾙｻｲｽﾞｴﾗｰ / FILE = ") + dataFile);
            tz_SystemLog(2);
            setPendingMessage("B0140", sjis(u8"調査票ファイル（") + dataFile + sjis(u8"）のサイズ"),
                              sjis(u8"間違ってます"), sjis(u8"確認"));
            return;
        default:
            setPendingMessage("B0010", sjis(u8"検索処理"), "tzLH_CyosaDataSearch", code);
    }
}

}  // namespace

// Builds and connects the controls but reads no data. Texts, lists and the first search wait for
// Form_Load, which can still refuse to open the screen.
frmOutCsvCiSe::frmOutCsvCiSe(QWidget* opener) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmOutCsvCiSe"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u(u8"出力調査票一覧"));
    setFixedSize(kDesigned);
    const ui::Controls controls = ui::buildControls(*this, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    lblItem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCnt_ = controls.get<QLabel>("lblCnt");
    lblCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWarning_ = controls.get<QLabel>("lblWarning");
    lblWarning_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFileName_ = controls.get<ui::PathLabel>("lblFileName");
    ui::announceWithCaption(*lblFileName_, controls.get<QGroupBox>("fraFileSave1")->title());
    lblFileName_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fraList_ = controls["fraSearch0"];
    cmdSearch_ = controls.get<QPushButton>("cmdSearch");
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdCsv_ = controls.get<QPushButton>("cmdCsv");
    picCsv_ = controls.get<QPushButton>("picCsv");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");
    // The two buttons behave like radio buttons: checkable and exclusive. Each passes its own
    // number, 0 or 1, to optList_Click, which uses it as the index of the kind list as well.
    for (int i = 0; i < 2; ++i) {
        optList_[i] = controls.get<QPushButton>(i == 0 ? "optList0" : "optList1");
        optList_[i]->setCheckable(true);
        optList_[i]->setAutoExclusive(true);
        connect(optList_[i], &QPushButton::clicked, this, [this, i] { optList_Click(i); });
    }
    // These stay in the control table but are never shown on this screen; cmdSearch_ is still
    // wired up and enabled or disabled with the rest.
    for (const char* hidden : {"Label3", "lblSubTitle0", "cmdSearch"}) controls[hidden]->hide();
    // Both lists are hidden yet in use. cmbList_ holds the chosen kind that kind() reads, and
    // cmbErrKbn_ supplies the status filter of the search.
    cmbList_ = new QComboBox(fraList_);
    cmbList_->setObjectName(QStringLiteral("cmbList"));
    cmbList_->hide();
    cmbErrKbn_ = new QComboBox(fraList_);
    cmbErrKbn_->setObjectName(QStringLiteral("cmbErrKbn"));
    cmbErrKbn_->hide();

    // Six data columns, one for each column that designFor describes; a change to one needs the
    // same change to the other.
    ssList_ = new grid::GridControl(fraList_, 6, kMinimumRows);
    ui::nameGrid(ssList_, "ssList");
    ui::passTabOn(ssList_);
    ui::chainTabOrder({optList_[0], optList_[1], ssList_, cmdFileSelect_, cmdCsv_, cmdCancel_});
    ssList_->setFont(ui::screenFont(9));
    ssList_->setHeadingFont(ui::screenFont(9));
    ssList_->setSelection(grid::GridControl::Selection::None);
    ssList_->setColumnWidth(0, ui::px(465));
    ssList_->setDefaultRowHeight(ui::px(210));
    ssList_->setGeometry(ui::px(120), ui::px(780), ui::px(kFrameWidth - 240), ui::px(4530));
    hits_ = new HitList(*ssList_, *lblWarning_, *lblCnt_, this);

    ui::pressedByEsc(cmdCancel_);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOutCsvCiSe::reject);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmOutCsvCiSe::cmdSearch_Click);
    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmOutCsvCiSe::cmdFileSelect_Click);
    connect(cmdCsv_, &QPushButton::clicked, this, &frmOutCsvCiSe::cmdCsv_Click);
    // The picture button hands the focus to its text twin first, then starts the very same run.
    connect(picCsv_, &QPushButton::clicked, this, [this] {
        cmdCsv_->setFocus();
        cmdCsv_Click();
    });
}

frmOutCsvCiSe::~frmOutCsvCiSe() = default;

bool frmOutCsvCiSe::Form_Load() {
    ui::WaitCursor wait;
    // A run killed while it replaced its files is finished or undone before
    // anyone looks at them.
    if (const auto notes = platform::nativePath(state().Settings["OUT_DATA"]))
        csv::finishInterruptedRuns(*notes);
    // InitDisp must succeed first, because optList_Click needs the filled kind list. That call
    // makes the first search, so the screen opens with its hits already listed. On failure nothing
    // is searched and false goes back to the opener.
    InitOk = InitDisp();
    if (InitOk) {
        optList_[0]->setChecked(true);
        optList_Click(0);
        ui::centreFitted(*this, kDesigned);
    }
    return InitOk;
}

// Fills the texts and the two hidden lists. A code list that cannot be loaded is reported here at
// once and gives false, so Form_Load does not go on to search.
bool frmOutCsvCiSe::InitDisp() {
    return trapped(
        {"frmOutCsvCiSe.InitDisp", u8"初期表示_調査票登録ﾃﾞｰﾀ検索画面", u8"初期表示時失敗"}, [&] {
            ProgramState& s = state();
            setWindowTitle(ui::programCaption());
            lblItem_->setText(
                ui::fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] +
                                         sjis(u8"年度　") + s.Settings["VAL_TODOUFUKEN_NAME"])));
            hits_->design(designFor(FormKind::Insurer));
            lblCnt_->setText(QStringLiteral("0"));
            struct Fill {
                QComboBox* box;
                const char* codeKind;
                const char* first;
                const char8_t* step;
            };
            // Both lists are loaded by the same steps. When a load fails, a filled "failed" names
            // the procedure to report with its return code, while an empty one means that the code
            // table had no matching entry.
            for (const Fill& f :
                 {Fill{cmbErrKbn_, "err_kbn", "0", u8"初期表示-エラー区分"},
                  Fill{cmbList_, "chosahyo_kbn_v08", "1", u8"初期表示-調査票設定"}}) {
                std::string failed;
                if (ui::tz_SetObject(kCodeTableName, f.codeKind, f.first, 1, *f.box, failed,
                                     s.LastRtn))
                    continue;
                if (failed.empty())
                    setPendingMessage("B0020", sjis(f.step), "tz_SetObject",
                                      sjis(u8"RTN = 該当データなし"));
                else
                    setPendingMessage("B0020", sjis(f.step), failed,
                                      "RTN = " + std::to_string(s.LastRtn));
                tz_DispMsgBox();
                return false;
            }
            // Goes in at the top after the load. It does not begin with a digit, which is how the
            // search recognises it as no filter.
            cmbErrKbn_->insertItem(0, u(u8"指定なし"));
            // This screen has buttons for two kinds only, and a button's number doubles as the
            // list index, so the entry beginning with 3 has to go. The loop stops right after the
            // removal, since the later entries have then moved up by one.
            for (int i = 0; i < cmbList_->count(); ++i) {
                if (cmbList_->itemText(i).startsWith(QLatin1Char('3'))) {
                    cmbList_->removeItem(i);
                    break;
                }
            }
            cmbErrKbn_->setCurrentIndex(0);
            cmbList_->setCurrentIndex(0);
            // No signal of cmbList_ is connected on this screen, so setting the index does nothing
            // by itself and the handler is called by hand.
            cmbList_Click();
            BtnCtrl();
            lblWarning_->hide();
            s.clearPendingMessage();
            return true;
        });
}

// An entry starts with the digit of its kind, followed by one more character and the caption. With
// nothing selected the result is empty.
std::string frmOutCsvCiSe::kind() const {
    return entryText(*cmbList_, cmbList_->currentIndex()).substr(0, 1);
}

// Falls back to the first button when the second is not checked, so there is a caption in every
// case.
QString frmOutCsvCiSe::optionCaption() const {
    return optList_[optList_[1]->isChecked() ? 1 : 0]->text();
}

void frmOutCsvCiSe::emptyCheckTables() {
    state().ChkErrMsgTableHS.clear();
    state().ChkErrMsgTableSE.clear();
}

// The folder and its label go together: BtnCtrl decides by the label text whether a CSV can be
// made, while the run itself uses folder_.
void frmOutCsvCiSe::forgetFolder() {
    folder_.clear();
    lblFileName_->clear();
}

// The order counts. The folder goes first because the label shows file names of the old kind, then
// the list index is set, because cmbList_Click and the search both read the kind from it. Choosing
// the button already chosen searches again and also drops the folder.
void frmOutCsvCiSe::optList_Click(int index) {
    for (int i = 0; i < 2; ++i) {
        optList_[i]->setChecked(i == index);
        ui::setBackColor(optList_[i], i == index ? ui::fromBgr(kChosenOption) : ui::buttonFace());
    }
    forgetFolder();
    emptyCheckTables();
    cmbList_->setCurrentIndex(index);
    cmbList_Click();
    cmdSearch_Click();
}

// The CSV buttons are switched off until the search has finished; BtnCtrl at its end decides about
// them anew.
void frmOutCsvCiSe::cmbList_Click() {
    hits_->design(designFor(formKindOf(kind())));
    cmdCsv_->setEnabled(false);
    picCsv_->setEnabled(false);
}

// Searches one received file for each insurer with forms of the chosen kind and joins the hits. It
// is all or nothing: one file that fails empties the collected hits and ends the loop, so a CSV
// cannot silently lack an insurer.
void frmOutCsvCiSe::cmdSearch_Click() {
    ui::WaitCursor wait;
    ProgramState& s = state();
    // Kept outside the trapped step because that step returns true even after a failed search. The
    // box below appears only when the step ran through and left a message of its own.
    bool failed = false;
    const bool ran =
        trapped({"frmOutCsvCiSe.cmdSearch_Click", u8"検索画面", u8"ﾃﾞｰﾀ抽出失敗"}, [&] {
            s.clearPendingMessage();
            CsvHits.clear();
            CsvHitSources.clear();
            origins_.clear();
            // Back to the entry without a filter, so errorKind below becomes a blank.
            cmbErrKbn_->setCurrentIndex(0);
            hits_->clear();
            // The loop below keeps the thread busy, so the emptied list is painted now instead of
            // after the last file.
            repaint();
            s.CurrentChosahyoKbn = kind();
            const std::string& formKind = s.CurrentChosahyoKbn;
            const std::string entry = entryText(*cmbList_, cmbList_->currentIndex());
            const std::string errEntry = entryText(*cmbErrKbn_, cmbErrKbn_->currentIndex());
            // A leading digit is the filter and anything else means no filter: an entry starting
            // with "1" gives "1", the entry inserted by InitDisp gives " ".
            const std::string errorKind =
                !errEntry.empty() && errEntry[0] >= '0' && errEntry[0] <= '9'
                    ? errEntry.substr(0, 1)
                    : " ";
            const std::optional<FormKind> chosen = formKindOf(formKind);
            const HitListDesign design = designFor(chosen);
            for (int32_t i = 0; i < s.KnrTable.count; ++i) {
                const rec::KnrTblRec& row = s.KnrTable.rows[static_cast<std::size_t>(i)];
                const int32_t forms = chosen == FormKind::Insurer     ? row.insurerForm.records
                                      : chosen == FormKind::Household ? row.householdForm.records
                                                                      : 0;
                // An insurer without forms of this kind is skipped, so its missing file is no
                // error. With no kind chosen the number is 0 for each row, which is why *chosen
                // can be read further down.
                if (forms < 1) continue;
                // The key is two digits followed by the insurer number: "99001" gives the insurer
                // number "001". A key of two characters or fewer gives an empty number and fails
                // the test below.
                const std::string key = hits::hitText(row.key);
                const std::string insurerNo = key.size() > 2 ? trimBlanks(key.substr(2)) : "";
                s.CurrentNohinDate.clear();
                s.CurrentReadLog.clear();
                s.CurrentNohinFile.clear();
                s.ChosahyoCaption = entry.size() > 2 ? trimBlanks(entry.substr(2)) : "";
                lblWarning_->setText(ui::fromCp932(design.mismatchCaption));
                // Only a key of two and three digits names a received file.
                const bool validKey = digitsOnly(key.substr(0, 2), 2) && digitsOnly(insurerNo, 3);
                s.CurrentDataFile =
                    validKey
                        ? tzlh::nohinFileName(
                              s.Settings["VAL_NENGO_NAME"] + s.Settings["VAL_NENDO"],
                              s.Settings["VAL_TODOUFUKEN_NO"], insurerNo, static_cast<int>(*chosen))
                        : std::string();
                // Reset before the search because an invalid key skips the call. The code is then
                // 0 and leads to the message for no data.
                s.LastRtn = 0;
                if (!validKey ||
                    !tz_TZLH_CyosaDataSearch(
                        -1, insurerNo, formKind, errorKind,
                        platform::joinPath(s.Settings["IN_DATA"], "\\" + s.CurrentDataFile),
                        s.LastRtn)) {
                    prepareSearchFailure(s.LastRtn, s.CurrentDataFile, insurerNo, errorKind);
                    CsvHits.clear();
                    CsvHitSources.clear();
                    failed = true;
                    break;
                }
                const std::string name = hits::hitText(row.name);
                // The next search replaces the shared hit table, so the hits are copied out now.
                // Each hit gets its source in the same step: with 3 hits from one file and 2 from
                // the next, indexes 3 and 4 carry the second file.
                for (int32_t h = 0; h < s.SearchHits.count; ++h) {
                    CsvHits.push_back(s.SearchHits.rows[static_cast<std::size_t>(h)]);
                    CsvHitSources.push_back({s.CurrentDataFile, insurerNo, name});
                }
            }
            if (failed || CsvHits.empty()) {
                lblCnt_->setText(QStringLiteral("0"));
                return true;
            }
            return DispData();
        });
    if (ran && failed) tz_DispMsgBox();
    BtnCtrl();
}

// Derives one origin per hit, in the same order, so that the grid can show the insurer's number
// and name beside it. CsvHits and CsvHitSources must be of equal length by now.
bool frmOutCsvCiSe::DispData() {
    return trapped({"frmOutCsvCiSe.DispData", u8"データ表示", u8"DispData"}, [&] {
        origins_.clear();
        origins_.reserve(CsvHitSources.size());
        for (const CsvHitSource& source : CsvHitSources)
            origins_.push_back({source.HokensyaNo, source.HokensyaName});
        hits_->fill(CsvHits, origins_);
        ssList_->setReDraw(false);
        hits_->showFirstCell();
        ssList_->setReDraw(true);
        return true;
    });
}

// The folder screen hands its answer back through the shared FileSelectPath. A blank answer also
// drops a folder chosen earlier.
void frmOutCsvCiSe::cmdFileSelect_Click() {
    ProgramState& s = state();
    s.FileSelectMode = 1;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->toolTip());
    if (trimBlanks(s.FileSelectPath).empty()) {
        forgetFolder();
    } else {
        folder_ = csv::outputFolder(s.FileSelectPath);
        const std::optional<FormKind> k = formKindOf(kind());
        // The writers are built here only to ask for their target paths, so the label names the
        // very files a run would write. Household forms go to two files, hence the two lines.
        const csv::CsvRunSetup setup = runSetup(folder_);
        std::string caption;
        if (k == FormKind::Insurer) {
            caption = sjis(u8"【 保険者 】 ") + csv::InsurerCsvWriter(setup, {}).targetPath(0);
        } else if (k == FormKind::Household) {
            const csv::HouseholdCsvWriter writer(setup, {});
            caption = sjis(u8"【 世　 帯 】 ") + writer.targetPath(0) + "\r\n" +
                      sjis(u8"【 世帯員 】 ") + writer.targetPath(1);
        } else {
            caption = folder_;
        }
        lblFileName_->setText(ui::fromCp932(caption));
    }
    // Must follow the change of the label, whose text BtnCtrl tests. The shared path is emptied
    // afterwards so that it cannot pass for the answer to a later choice.
    BtnCtrl();
    s.FileSelectPath.clear();
}

// Reads each listed form again from its own file and passes it to the writer. The first form that
// cannot be read or written ends the run.
void frmOutCsvCiSe::cmdCsv_Click() {
    if (CsvRunning) return;
    ProgramState& s = state();
    const std::string caption = ui::toCp932(optionCaption()).value_or(std::string());
    setPendingMessage("B0090", caption + sjis(u8"ＣＳＶファイルを作成"), "", "");
    tz_DispMsgBox();
    if (s.MsgAnswer == msgbox::AnswerNo) return;

    ui::WaitCursor wait;
    // Set before BtnCtrl, which then disables the controls. reject and a second call of this
    // method also check it.
    CsvRunning = true;
    BtnCtrl();
    trapped({"frmOutCsvCiSe.cmdCsv_Click", u8"調査票登録一覧", u8"cmdCsv_Click"}, [&] {
        // The kind of the last search, to which the collected hits belong, is copied so that it
        // stays the same for the whole run.
        const std::string formKind = s.CurrentChosahyoKbn;
        const csv::CsvRunSetup setup =
            runSetup(folder_, caption, ui::toCp932(cmdCsv_->text()).value_or(std::string()));
        std::unique_ptr<csv::CsvWriter> writer;
        if (formKindOf(formKind) == FormKind::Insurer)
            writer = std::make_unique<csv::InsurerCsvWriter>(setup, showFolder);
        else
            writer = std::make_unique<csv::HouseholdCsvWriter>(setup, showFolder);
        csv::RunFormReader reader;
        // Clears what the confirmation left, so that a message id found after a failed write comes
        // from the run.
        s.clearPendingMessage();
        for (std::size_t k = 0; k < CsvHits.size(); ++k) {
            // k indexes the hit and its source alike. fetch makes the form the current record, and
            // currentRecordLine then supplies the line to write, so the two calls cannot change
            // places.
            s.CurrentRecNo = hits::hitText(CsvHits[k].numberingNo);
            if (!reader.fetch(formKind, CsvHitSources[k].DataFile, s.CurrentRecNo, s.LastRtn)) {
                if (s.LastRtn == -1)
                    setPendingMessage("B0030", sjis(u8"データ"), "", "");
                else
                    setPendingMessage("B0010", sjis(u8"調査票検索"), "tzLH_CyosaDataGet",
                                      hits::rtnText(s.LastRtn));
                tz_DispMsgBox();
                return false;
            }
            if (!writer->write(csv::writePositionOf(k, CsvHits.size()),
                               currentRecordLine(formKind))) {
                if (!s.MsgId.empty()) tz_DispMsgBox();
                return false;
            }
        }
        return true;
    });
    // Outside the trapped step, so it is reached after a failed run too. Left set, the flag would
    // keep the controls disabled and reject would refuse to close the screen.
    CsvRunning = false;
    BtnCtrl();
}

// Without rows only the CSV and folder buttons are switched off, and the option buttons stay
// usable for another kind. With rows, everything follows CsvRunning, and the CSV buttons also need
// a folder on the label.
void frmOutCsvCiSe::BtnCtrl() {
    if (hits_->dataRows() < 1) {
        for (QWidget* w : {cmdCsv_, picCsv_, cmdFileSelect_}) w->setEnabled(false);
        return;
    }
    const bool idle = !CsvRunning;
    for (QWidget* w : {static_cast<QWidget*>(optList_[0]), static_cast<QWidget*>(optList_[1]),
                       static_cast<QWidget*>(cmdCancel_), static_cast<QWidget*>(cmdSearch_),
                       static_cast<QWidget*>(cmdFileSelect_), fraList_})
        w->setEnabled(idle);
    const bool folderChosen = idle && !lblFileName_->text().isEmpty();
    cmdCsv_->setEnabled(folderChosen);
    picCsv_->setEnabled(folderChosen);
}

// Does nothing during a run, so the screen cannot close under it. Otherwise the shared hit table
// goes back to one blank row with a count of 0; the count, not the number of rows, tells how many
// hits there are.
void frmOutCsvCiSe::reject() {
    if (CsvRunning) return;
    SearchHitTable& searchHits = state().SearchHits;
    searchHits.rows.assign(1, rec::CyosaSearchRec{});
    searchHits.count = 0;
    emptyCheckTables();
    ModalScreen::reject();
}

}  // namespace ostrand::lists
