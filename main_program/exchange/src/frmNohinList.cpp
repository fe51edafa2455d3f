/*
 * Shows the survey forms of one or more data files in a single list and writes a submission file
 * from them. The first display loads the program's current data file as file 1; added files then
 * go through the same loading step, which appends their forms to the list. The file grid, the form
 * grid, the file list, the per-file marks and the row count describe the same content and must
 * change together, tied by a file number. After a successful load or a removal the warning is
 * worked out first and the buttons after it, because the buttons read the warning's visibility.
 * While a warning shows, the save folder is dropped and no submission can be started.
 */
#include "exchange/frmNohinList.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "ExchangeRows.h"
#include "FormRows.h"
#include "NohinFileName.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FormKind.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionRun.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"
#include "ui/ControlTable.h"
#include "ui/PathLabel.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

// Columns count from 1, since column 0 holds the row headings. The heading and width arrays in
// buildGrids are indexed with column - 1, so their order has to follow these enums.
enum FileColumn { FilePath = 1, FileCount, FileNumber };
// ListFileNo and ListHit are hidden: the first ties a form to its entry in files_ and is what
// removeFile searches for, the second is the form's place in its own file's search result and
// repeats from file to file.
enum ListColumn { ListNo = 1, ListExtraction, ListStatus, ListUpdated, ListFileNo, ListHit };
// The fewest rows each grid keeps, so that a short list is filled up with blank rows. The grid's
// row count therefore does not tell how many rows are in use; files_.size() and listRows_ do.
constexpr int kFileRows = 3;
constexpr int kListRows = 25;
constexpr uint32_t kChosenGreen = 12648384;
constexpr uint32_t kWhite = 0xFFFFFF;

// "#,###": thousands separators, nothing for 0.
QString counted(int32_t n) {
    if (n == 0) return {};
    std::string text = std::to_string(n);
    return QString::fromStdString(tz_FormatComma(text));
}

constexpr rows::Window kWindow{10380, 9660, rows::kNarrow};
constexpr int kInner = kWindow.inner();
// Leaves 180 on either side of the inner frames, which start at left 180.
constexpr int kFrameWidth = kInner - 360;
constexpr char kNohinTip[] = "提出用調査票ﾌｧｲﾙを作成します";

// The arrow from one frame down to the next.
constexpr ControlRow arrow(const char* name, int top) {
    // The top counts from the upper edge of fraList. Each arrow keeps a gap of 90 to both frames:
    // fraFileIn ends at 225 + 1665 = 1890, the arrow runs from 1980 to 2190, and fraForms starts
    // at 2280. Changing a frame's height means moving everything below it.
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = "▼",
            .parent = "fraList",
            .left = 180,
            .top = top,
            .width = kFrameWidth,
            .height = 210,
            .points = rows::kPoints,
            .centred = true};
}

// Positions are relative to the named parent, and rows without a parent lie on the window itself.
// The names are the keys with which the constructor fetches the controls, so a renamed row needs
// the same change there.
constexpr ControlRow kRows[] = {
    rows::frame("fraList", "", 120, 855, kInner, 8145),
    rows::placed("fraFileIn", ControlKind::Frame, "結合ファイル", "fraList", 180, 225, kFrameWidth,
                 1665),
    // As wide as its shown columns; its heading and three rows.
    {.name = "ssFile",
     .kind = ControlKind::Grid,
     .parent = "fraFileIn",
     .left = 180,
     .top = 435,
     .width = 8130,
     .height = 1050,
     .tip = "結合するﾌｧｲﾙです",
     .points = rows::kPoints},
    rows::button("cmdInsert", "追加", "fraFileIn", 8400, 435, 1200, 375,
                 "他端末で作成したﾌｧｲﾙを追加します"),
    rows::button("cmdDel", "削除", "fraFileIn", 8400, 900, 1200, 375, "選択したﾌｧｲﾙを削除します"),
    arrow("lblArrow0", 1980),
    rows::placed("fraForms", ControlKind::Frame, "提出対象調査票", "fraList", 180, 2280,
                 kFrameWidth, 4260),
    // As wide as its shown columns and the scroll bar; its heading and 12
    // rows.
    rows::placed("ssList", ControlKind::Grid, "", "fraForms", 180, 435, 8040, 3345),
    rows::label("lblWarning", "", "fraForms", 180, 3870, 8145, 210),
    rows::label("lblCnt", "", "fraForms", 8415, 3870, 900, 210),
    rows::label("lblCntUnit", "件", "fraForms", 9405, 3870, 195, 210),
    arrow("lblArrow1", 6630),
    {.name = "fraFileOut",
     .kind = ControlKind::Frame,
     .caption = "提出用調査票ファイルの保存場所",
     .parent = "fraList",
     .left = 180,
     .top = 6930,
     .width = kFrameWidth,
     .height = 1035,
     .points = rows::kPoints,
     .captionOf = "lblFileName"},
    rows::pathLabel("lblFileName", "fraFileOut", 180, 435, 8880, 420),
    rows::button("cmdFileSelect", "…", "fraFileOut", 9150, 435, 450, 375,
                 "提出用調査票ﾌｧｲﾙの保存場所を選択します"),
    rows::button("cmdNohin", "    提出用調査票ﾌｧｲﾙ作成", nullptr, 5370, 9090, 3300, 450, kNohinTip),
    {.name = "picPrint",
     .kind = ControlKind::PictureButton,
     .left = 4860,
     .top = 9135,
     .width = 420,
     .height = 360,
     .tip = kNohinTip,
     .points = rows::kPoints,
     .icon = QStyle::SP_DialogSaveButton},
    rows::backButton(8760, 9090, 1500, 450),
};
constexpr auto kControls =
    rows::joined(rows::headingWithFormKind("提出用調査票ファイル作成", kWindow), kRows);

// Both texts are decoded before the comparison because the second byte of a CP932 character can
// have the value of an ASCII letter. Ignoring case on the raw bytes could take two different
// characters for the same one.
bool sameText(const std::string& a, const std::string& b) {
    return QString::compare(fromCp932(a), fromCp932(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Builds and connects the controls but loads no forms; firstDisplay does that. householdOrMember_
// is set at the end of the constructor and has to be there before InitDisp reads it.
frmNohinList::frmNohinList(QWidget* opener) : ModalScreen(opener) {
    const Controls controls = frameScreen(
        *this, "frmNohinList", QStringLiteral("提出用調査票ファイル作成"), kWindow, kControls);
    fitOverOpener(*this, designedSize(kWindow));
    QLabel* lblItem = controls.get<QLabel>("lblItem");
    QLabel* lblListName = controls.get<QLabel>("lblListName");
    lblListName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraList_ = controls.get<QGroupBox>("fraList");
    fraFileOut_ = controls.get<QGroupBox>("fraFileOut");
    ssFile_ = controls.get<grid::GridControl>("ssFile");
    ssList_ = controls.get<grid::GridControl>("ssList");
    // Needs ssFile_ and ssList_, so it stands after both have been fetched.
    buildGrids();
    cmdInsert_ = controls.get<QPushButton>("cmdInsert");
    cmdDel_ = controls.get<QPushButton>("cmdDel");
    lblCnt_ = controls.get<QLabel>("lblCnt");
    lblCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWarning_ = controls.get<QLabel>("lblWarning");
    lblFileName_ = controls.get<PathLabel>("lblFileName");
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdNohin_ = controls.get<QPushButton>("cmdNohin");
    // The picture beside the button runs it; the button takes the focus.
    picPrint_ = controls.get<QPushButton>("picPrint");
    picPrint_->setFlat(true);
    picPrint_->setFocusPolicy(Qt::NoFocus);
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(ssFile_, &grid::GridControl::clicked, this, &frmNohinList::fileClicked);
    connect(cmdInsert_, &QPushButton::clicked, this, &frmNohinList::addFile);
    connect(cmdDel_, &QPushButton::clicked, this, &frmNohinList::removeFile);
    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmNohinList::chooseFolder);
    connect(cmdNohin_, &QPushButton::clicked, this, &frmNohinList::runSubmission);
    connect(picPrint_, &QPushButton::clicked, this, [this] {
        cmdNohin_->setFocus();
        runSubmission();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
    // A column with a blank heading cannot be sorted by the user. This concerns ListExtraction,
    // whose heading is a single space unless the forms are household or member forms. Column 0 is
    // left out of the check.
    connect(ssList_, &grid::GridControl::beforeUserSort, this, [this](int col, bool* cancel) {
        if (col > 0 && ssList_->text(col, 0).trimmed().isEmpty()) *cancel = true;
    });
    connect(ssList_, &grid::GridControl::textTipRequested, this,
            [this](int col, int row, grid::TextTip* tip) {
                tip->multiLine = 2;
                // Form rows and the row heading column share one fixed tip. A column heading
                // instead names the sort it starts, such as エラー区分にてソート, and a blank heading shows
                // no tip, in line with the refused sort above.
                if (row > 0 || col == 0) {
                    tip->text = QStringLiteral("上記の調査票ﾌｧｲﾙの登録内容です");
                    tip->show = true;
                    return;
                }
                const QString heading = ssList_->text(col, 0).trimmed();
                tip->show = !heading.isEmpty();
                tip->text = tip->show ? heading + QStringLiteral("にてソート") : QString();
            });

    ProgramState& s = state();
    // Decides three things later on: whether the extraction number column has a heading and
    // centred cells, whether files can be added, and which wording the mismatch warning uses.
    householdOrMember_ =
        currentFormKind() == FormKind::Household || currentFormKind() == FormKind::Member;
    lblItem->setText(surveyLine());
    lblListName->setText(fromCp932(s.ChosahyoCaption));
}

// Sets up what stays the same for the life of the screen. The heading of ListExtraction is only a
// placeholder here; InitDisp sets it by form kind.
void frmNohinList::buildGrids() {
    ssFile_->setMaxCols(FileNumber);
    ssFile_->setMaxRows(kFileRows);
    ssList_->setMaxCols(ListHit);
    ssList_->setMaxRows(kListRows);
    passTabOn(ssFile_);
    passTabOn(ssList_);
    ssFile_->setCellTip(0, 0, ssFile_->toolTip());
    const QString fileHeadings[] = {QStringLiteral("調査票ファイル名"), QStringLiteral("件数"),
                                    QStringLiteral("FileNo")};
    const int fileWidths[] = {px(6600), px(900), px(700)};
    for (int c = FilePath; c <= FileNumber; ++c) {
        ssFile_->setText(c, 0, fileHeadings[c - 1]);
        ssFile_->setColumnWidth(c, fileWidths[c - 1]);
    }
    ssFile_->setColumnWidth(0, px(300));
    ssFile_->setColumnHidden(FileNumber, true);
    // A long path keeps its file name, the part that tells the rows apart,
    // and shows whole in its tip.
    ssFile_->view()->setTextElideMode(Qt::ElideMiddle);
    ssFile_->setTextTipsEnabled(true);
    connect(ssFile_, &grid::GridControl::textTipRequested, this,
            [this](int col, int row, grid::TextTip* tip) {
                // Returning early leaves the tip as it came in, so headings, the count column and
                // blank rows get no path tip.
                if (col != FilePath || row < 1 || ssFile_->text(col, row).isEmpty()) return;
                tip->text = ssFile_->text(col, row);
                tip->show = true;
            });
    const QString listHeadings[] = {QStringLiteral("ナンバリング番号"), QStringLiteral(" "),
                                    QStringLiteral("エラー区分"),       QStringLiteral("更新日時"),
                                    QStringLiteral("FileNo"),           QString()};
    const int listWidths[] = {px(1900), px(1200), px(1600), px(2500), px(700), px(300)};
    for (int c = ListNo; c <= ListHit; ++c) {
        ssList_->setText(c, 0, listHeadings[c - 1]);
        ssList_->setColumnWidth(c, listWidths[c - 1]);
    }
    ssList_->setColumnWidth(0, px(500));
    ssList_->setColumnHidden(ListFileNo, true);
    ssList_->setColumnHidden(ListHit, true);
    ssList_->setUserSortEnabled(true);
    ssList_->setTextTipsEnabled(true);
    for (grid::GridControl* g : {ssFile_, ssList_}) {
        g->setReadOnly(true);
        // With the grid's own selection turned off, fileClicked marks the chosen file by its
        // background colour.
        g->setSelection(grid::GridControl::Selection::None);
        g->setDefaultRowHeight(px(255));
        g->setHeadingFont(screenFont(9.75));
    }
}

// Returns false when the current data file could not be loaded. The wait cursor lasts until
// InitDisp has returned, as it belongs to this scope.
bool frmNohinList::firstDisplay() {
    WaitCursor wait;
    return InitDisp();
}

// Puts the screen back to its empty state and loads the current data file as file 1. The file
// enters files_ only once DispData has succeeded, so a failed load leaves files_ empty.
bool frmNohinList::InitDisp() {
    return trapped(
        {"frmNohinList.InitDisp", u8"初期表示_調査票登録一覧画面", u8"初期表示時失敗"}, [&] {
            ProgramState& s = state();
            setWindowTitle(programCaption());
            ssList_->setText(ListExtraction, 0,
                             householdOrMember_ ? QStringLiteral("抽出番号") : QStringLiteral(" "));
            if (householdOrMember_) {
                ssList_->setStaticCell({ListExtraction, 1, ListExtraction, ssList_->maxRows()});
                ssList_->setHAlign({ListExtraction, 1, ListExtraction, ssList_->maxRows()},
                                   grid::HAlign::Center);
            }
            cmdInsert_->setEnabled(householdOrMember_);
            ssFile_->clearRange(ssFile_->allCells());
            ssList_->clearRange(ssList_->allCells());
            // Has to be 0 before DispData runs, because new forms are written below row listRows_.
            listRows_ = 0;
            files_.clear();
            marks_.clear();
            lblCnt_->clear();
            cmdDel_->setEnabled(false);
            // Number 1 belongs to the current data file, so the first added file becomes number 2.
            lastFileNo_ = 1;
            lblWarning_->hide();
            const std::string own =
                platform::joinPath(s.Settings["DATA"], "\\" + s.CurrentDataFile);
            // Written before the load: if that fails, row 1 still names the file, but without a
            // count or number.
            ssFile_->setText(FilePath, 1, fromCp932(own));
            int32_t n = 0;
            if (!DispData(own, "1", n)) return false;
            ssFile_->setText(FileCount, 1, counted(n));
            ssFile_->setText(FileNumber, 1, QStringLiteral("1"));
            // Entry i of files_ belongs to grid row i + 1. addFile and removeFile keep to this,
            // and the current data file stays at row 1.
            files_.push_back({own, 1});
            return true;
        });
}

// Searches one file and appends its forms below those already listed, under the number fileNo. On
// success count holds the number of forms found; on failure it is 0 and false is returned. files_
// and the file grid are left to the caller, which updates them only after success.
bool frmNohinList::DispData(const std::string& path, const std::string& fileNo, int32_t& count) {
    ProgramState& s = state();
    s.clearPendingMessage();
    count = 0;
    // Count and warning are taken away for the length of the load. Both ways out below bring them
    // back, so after a failed search they again describe the files loaded earlier.
    lblCnt_->clear();
    lblWarning_->hide();
    const std::string& kind = s.CurrentChosahyoKbn;
    // With user kind "1" the insurer number comes from the settings, otherwise it is the one
    // picked in the program.
    const std::string insurer =
        s.Settings["VAL_USER_KBN"] == "1" ? s.Settings["VAL_HOKENSYA_NO"] : s.PickedHokensyaNo;
    // Tells apart the two ways in which found can be false: a search that reported failure, which
    // still needs a message, and a run-time error caught by trapped.
    bool searchFailed = false;
    const bool found = trapped({"frmNohinList.DispData", u8"データ表示", u8"DispData"}, [&] {
        if (!tz_TZLH_CyosaDataSearch(-1, insurer, kind, " ", path, s.LastRtn)) {
            searchFailed = true;
            return false;
        }
        const int32_t hits = s.SearchHits.count;
        count = hits;
        // An error further down leaves the lambda before redrawing is turned on again, which is
        // why the failure path below turns it on as well.
        ssList_->setReDraw(false);
        // With 20 forms listed and 10 found the grid gets 30 rows; with 5 and 3 it stays at 25.
        ssList_->setMaxRows(std::max(kListRows, listRows_ + hits));
        std::map<std::string, QString> names;
        const QString number = QString::fromStdString(fileNo);
        FileMarks fileMarks;
        for (int32_t i = 0; i < hits; ++i) {
            const FormRow row = formRowOf(s.SearchHits.rows[static_cast<std::size_t>(i)], kind);
            // Each distinct status is looked up once per load and its name reused for later rows.
            // The lookup is the condition of the ?: and fills text before text is read; if it
            // fails, the status code itself is shown.
            auto [name, fresh] = names.try_emplace(row.status);
            if (fresh) {
                std::string text, failed;
                int32_t rtn = 0;
                name->second = fromCp932(tz_GetCodeName("s_vn_mas_code_info_tbl", "err_kbn",
                                                        row.status, 1, text, failed, rtn)
                                             ? text
                                             : row.status);
            }
            // listRows_ keeps its old value throughout the loop. With 40 forms listed, hit 0 goes
            // to row 41 and hit 1 to row 42.
            const int r = listRows_ + 1 + i;
            ssList_->setText(ListNo, r, fromCp932(row.numberingNo));
            ssList_->setText(ListExtraction, r, fromCp932(row.extractionNo));
            ssList_->setText(ListStatus, r, name->second);
            ssList_->setText(ListUpdated, r, fromCp932(row.updated));
            ssList_->setText(ListFileNo, r, number);
            ssList_->setText(ListHit, r, QString::number(i));
            ssList_->setForeColor({ListStatus, r, ListStatus, r}, row.statusColor);
            if (row.mark == RowMark::None) continue;
            fileMarks.marked = true;
            fileMarks.mismatch |= row.mark == RowMark::Mismatch;
            // Colours the whole row and so replaces the status colour set just before; in the
            // other order a marked form would keep its status colour in that column.
            ssList_->setForeColor({1, r, ListHit, r}, row.mark == RowMark::Mismatch
                                                          ? kMismatchBlue
                                                          : kBadExtractionMagenta);
        }
        // Raised only after the loop has written the rows, and before sortList, which sorts rows 1
        // to listRows_ and would otherwise miss the new ones.
        listRows_ += hits;
        if (householdOrMember_) {
            // Repeated after InitDisp because setMaxRows may have added rows: growing from 25 to
            // 40 rows leaves 26 to 40 without this format.
            ssList_->setStaticCell({ListExtraction, 1, ListExtraction, ssList_->maxRows()});
            ssList_->setHAlign({ListExtraction, 1, ListExtraction, ssList_->maxRows()},
                               grid::HAlign::Center);
        }
        // fileNo must be a decimal number, as std::stoi throws otherwise. The entry is made even
        // if no form is marked.
        marks_[std::stoi(fileNo)] = fileMarks;
        sortList();
        ssList_->setReDraw(true);
        return true;
    });
    if (found) {
        showCount();
        showWarning();
        // Comes after showWarning because it goes by whether the warning label is hidden.
        BtnCtrl();
        return true;
    }
    ssList_->setReDraw(true);
    // A run-time error was reported by the error handler already.
    if (searchFailed) {
        const std::string caption = s.ChosahyoCaption;
        const std::string rtn = "RTN = " + std::to_string(s.LastRtn);
        // Three outcomes have wording of their own: nothing found (0 or -1), a file of another
        // kind (-3) and forms of another year (-7). Any other code is quoted, so -5 gives "RTN =
        // -5" under B0080.
        switch (s.LastRtn) {
            case 0:
            case -1:
                setPendingMessage("B0030", sjis(u8"調査票"), {}, {});
                break;
            case -3:
                setPendingMessage("B0140", sjis(u8"追加しようとしたファイル"),
                                  caption + sjis(u8"ファイルでない可能性があります"),
                                  sjis(u8"確認"));
                break;
            case -7:
                setPendingMessage("B0140",
                                  sjis(u8"追加しようとしたファイルに") + s.ShownEraName +
                                      s.Settings["VAL_NENDO"] + sjis(u8"年度以外の") + caption,
                                  sjis(u8"含まれています"), sjis(u8"確認"));
                break;
            default:
                setPendingMessage("B0080", sjis(u8"調査票データ取込み処理"), "tzLH_CyosaDataSearch",
                                  rtn);
        }
    }
    showCount();
    showWarning();
    if (searchFailed) tz_DispMsgBox();
    // A run-time error can strike after count was set from the hits, so it is zeroed again for the
    // caller.
    count = 0;
    return false;
}

// Orders the filled rows by the columns from left to right. Forms alike in the shown columns are
// separated by file number and then by their place in the search, so the order does not depend on
// how the rows stood before. Blank rows lie outside the sorted range and stay at the bottom.
void frmNohinList::sortList() {
    if (listRows_ == 0) return;
    ssList_->sortRows(
        {1, 1, ListHit, listRows_},
        {{ListNo}, {ListExtraction}, {ListStatus}, {ListUpdated}, {ListFileNo}, {ListHit}});
    ssList_->setActiveCell(ListNo, 1);
    ssList_->scrollToCell(ListNo, 1);
}

// runSubmission quotes this label in its messages, separators included: 1234 forms read 保存調査票枚数 =
// 1,234枚.
void frmNohinList::showCount() { lblCnt_->setText(counted(listRows_)); }

// Sums up the marks of the listed files in one line, with a mismatch taking precedence. If file 1
// has a bad extraction number and file 2 a mismatch, the blue text shows; once file 2 is removed,
// the magenta one does.
void frmNohinList::showWarning() {
    bool marked = false, mismatch = false;
    for (const auto& [fileNo, m] : marks_) {
        marked |= m.marked;
        mismatch |= m.mismatch;
    }
    lblWarning_->setVisible(marked);
    // Without marks the blue wording is set too, but the label is hidden then.
    if (mismatch || !marked) {
        setTextColor(lblWarning_, fromBgr(kMismatchBlue));
        lblWarning_->setText(
            householdOrMember_
                ? QStringLiteral("※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません")
                : QStringLiteral("※青文字 = 都道府県又は保険者が基本情報と一致していません"));
    } else {
        setTextColor(lblWarning_, fromBgr(kBadExtractionMagenta));
        lblWarning_->setText(QStringLiteral("※必須項目 = 抽出番号の不正です"));
    }
}

void frmNohinList::BtnCtrl() {
    // isHidden reports the label's own state. isVisible would also be false while the window
    // itself is not shown yet, and a warning found by then would go unnoticed.
    const bool free = lblWarning_->isHidden();
    if (!free) {
        lblFileName_->clear();
        // The target goes together with its label, so once the marked file is removed the folder
        // has to be chosen again.
        target_.clear();
    }
    for (QPushButton* b : {cmdNohin_, picPrint_, cmdFileSelect_}) b->setEnabled(free);
}

// Row 1, the current data file, cannot be removed, nor can a blank row. With two files listed, row
// 2 turns green and enables cmdDel, while rows 1 and 3 disable it. Clearing the whole grid first
// keeps at most one row green.
void frmNohinList::fileClicked(int, int row) {
    ssFile_->setBackColor(ssFile_->allCells(), kWhite);
    const bool removable = row >= 2 && row <= static_cast<int>(files_.size());
    if (removable) ssFile_->setBackColor({1, row, FileNumber, row}, kChosenGreen);
    cmdDel_->setEnabled(removable);
}

bool frmNohinList::isListed(const std::string& path) const {
    return std::any_of(files_.begin(), files_.end(), [&](const ListedFile& f) {
        // The text comparison catches the same path in other letter case; sameFile is asked for
        // paths that are spelled differently.
        return sameText(f.path, path) || sameFile(f.path, path);
    });
}

void frmNohinList::addFile() {
    ProgramState& s = state();
    // frmFileSelect is driven through the program state: the mode goes in here, 0 for a file and 1
    // for chooseFolder's folder, and the choice comes back in FileSelectPath.
    s.FileSelectMode = 0;
    ui::openScreen("frmFileSelect", this, cmdInsert_->text());
    const std::string path = s.FileSelectPath;
    // Cleared as soon as it is read, so that no later use of the screen finds this path again. A
    // blank path means nothing was chosen.
    s.FileSelectPath.clear();
    if (trimBlanks(path).empty()) return;
    WaitCursor wait;
    // Loading a listed file again would put its forms into the list, and into the count, twice.
    if (isListed(path)) {
        showMessage("B0900", sjis(u8"ファイルは既に選択済みです。"));
        return;
    }
    // The library writes the submission file from the listed files: its own
    // earlier output cannot be one of them.
    if (sameText(path, s.CurrentNohinFile) || sameFile(path, s.CurrentNohinFile)) {
        showMessage("B0140", sjis(u8"追加しようとしたファイル"),
                    sjis(u8"提出用調査票ファイルの為、追加できません"), sjis(u8"確認"));
        return;
    }
    // The number is kept local until the load succeeds, so a failed file uses up no number and
    // leaves the file grid as it was.
    const int fileNo = lastFileNo_ + 1;
    int32_t n = 0;
    if (!DispData(path, std::to_string(fileNo), n)) return;
    lastFileNo_ = fileNo;
    files_.push_back({path, fileNo});
    const int row = static_cast<int>(files_.size());
    ssFile_->setMaxRows(std::max(kFileRows, row));
    ssFile_->setText(FilePath, row, fromCp932(path));
    ssFile_->setText(FileCount, row, counted(n));
    ssFile_->setText(FileNumber, row, QString::number(fileNo));
}

// Takes the chosen file out of files_, both grids and marks_, then works out count, warning and
// buttons anew.
void frmNohinList::removeFile() {
    const int row = ssFile_->activeRow();
    if (row < 2 || row > static_cast<int>(files_.size())) return;
    WaitCursor wait;
    const int fileNo = files_[static_cast<std::size_t>(row - 1)].fileNo;
    // Only the highest number is given back. With files 1, 2 and 3, removing 3 makes the next file
    // 3 again, while removing 2 makes it 4. lastFileNo_ thus never falls below a listed number,
    // and the next number is free.
    if (fileNo == lastFileNo_) --lastFileNo_;
    // fileNo was read above because the entry is gone after this. Row 3 is entry 2, and the same
    // row is deleted from the grid to keep the two in step.
    files_.erase(files_.begin() + (row - 1));
    ssFile_->deleteRows(row, 1);
    ssFile_->setMaxRows(std::max(kFileRows, static_cast<int>(files_.size())));
    ssFile_->setBackColor(ssFile_->allCells(), kWhite);

    ssList_->setReDraw(false);
    const QString number = QString::number(fileNo);
    // The file's forms stand together once ordered by file number.
    ssList_->sortRows({1, 1, ListHit, listRows_}, {{ListFileNo}, {ListNo}});
    int first = 0, n = 0;
    // Finds the block's first row and its length, so one deletion is enough: 20 forms from row 41
    // on give deleteRows(41, 20). A file without forms leaves n at 0 and nothing is deleted.
    for (int r = 1; r <= listRows_; ++r)
        if (ssList_->text(ListFileNo, r) == number) {
            if (n++ == 0) first = r;
        }
    if (n > 0) ssList_->deleteRows(first, n);
    listRows_ -= n;
    // Deleting rows shortens the grid, so it is filled up to 25 rows again where needed. sortList
    // then undoes the ordering by file number.
    ssList_->setMaxRows(std::max(kListRows, listRows_));
    sortList();
    ssList_->setReDraw(true);
    showCount();

    // Must come before showWarning. If this was the only marked file, the warning now disappears
    // and BtnCtrl enables the save buttons again.
    marks_.erase(fileNo);
    showWarning();
    BtnCtrl();
    cmdDel_->setEnabled(false);
    // cmdDel has just been disabled and cannot keep the focus, so it moves on to choosing the
    // folder, provided no warning blocks that.
    if (cmdFileSelect_->isEnabled()) cmdFileSelect_->setFocus();
}

void frmNohinList::chooseFolder() {
    ProgramState& s = state();
    s.FileSelectMode = 1;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->toolTip());
    const std::string folder = s.FileSelectPath;
    s.FileSelectPath.clear();
    // Leaving the folder screen without a choice also drops the folder chosen before.
    target_.clear();
    if (!trimBlanks(folder).empty()) {
        const SettingsMirror& m = s.Settings;
        // A separator is added only if the folder lacks one: "/media/out" and "/media/out/" lead
        // to the same target.
        target_ = folder + (folder.ends_with('/') ? "" : "/") +
                  tzlh::nohinFileName(m["VAL_NENGO_NAME"] + m["VAL_NENDO"], m["VAL_TODOUFUKEN_NO"],
                                      m["VAL_HOKENSYA_NO"],
                                      static_cast<int32_t>(currentFormKind().value()));
    }
    lblFileName_->setText(fromCp932(target_));
    BtnCtrl();
}

// Locks the screen for the run and opens it again afterwards. Disabling fraList_ also disables the
// controls inside it. cmdInsert_ comes back only for household and member forms, and cmdDel_ stays
// off because runSubmission has cleared the chosen row. The casts give the braced list a single
// element type.
void frmNohinList::enableAll(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(cmdFileSelect_), static_cast<QWidget*>(cmdCancel_),
                       static_cast<QWidget*>(cmdNohin_), static_cast<QWidget*>(picPrint_),
                       static_cast<QWidget*>(fraList_)})
        w->setEnabled(on);
    cmdInsert_->setEnabled(on && householdOrMember_);
    cmdDel_->setEnabled(false);
}

void frmNohinList::runSubmission() {
    ProgramState& s = state();
    // The label is also empty after BtnCtrl found a warning, so a set label implies that no listed
    // form is marked.
    if (lblFileName_->text().trimmed().isEmpty()) {
        showMessage("B0120", sjis(u8"提出用調査票ファイルの保存場所"), sjis(u8"選択"));
        cmdFileSelect_->setFocus();
        return;
    }
    const std::string forms =
        sjis(u8"保存調査票枚数 = ") + toCp932(lblCnt_->text()).value_or("") + sjis(u8"枚");
    showMessage("B0091", sjis(u8"提出用調査票ﾌｧｲﾙ作成を開始し"), sjis(u8"よろしいですか"), forms);
    // Any answer but Yes leaves the screen as it was, as nothing has been disabled yet.
    if (s.MsgAnswer != msgbox::AnswerYes) return;
    WaitCursor wait;
    ssFile_->setBackColor(ssFile_->allCells(), kWhite);
    enableAll(false);
    std::vector<std::string> stores;
    // The current data file comes first, followed by the others in the order in which they were
    // added.
    for (const ListedFile& f : files_) stores.push_back(f.path);
    switch (runSubmissionFiles(target_, stores)) {
        case SubmissionEnd::Done:
            showMessage("B0061", sjis(u8"提出用調査票ファイル作成"), {}, forms);
            // Success closes the screen. The other outcomes leave the switch and unlock the screen
            // for another try; NotCopied and Stopped show no message here.
            accept();
            return;
        case SubmissionEnd::NotWritten:
            showMessage("B0061", sjis(u8"提出用調査票ファイル作成"), {},
                        sjis(u8"保存調査票枚数 = 0枚"));
            break;
        case SubmissionEnd::NotCopied:
        case SubmissionEnd::Stopped:
            break;
    }
    enableAll(true);
}

}  // namespace ostrand::exchange
