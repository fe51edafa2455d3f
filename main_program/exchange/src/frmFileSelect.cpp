/*
 * Lets the user pick a file, or just a folder, and hands the path back through ProgramState. The
 * constructor reads FileSelectMode once and lays the screen out for that mode. Signals of the file
 * browser fill the folder and file labels, BtnCtrl enables the OK button from the text of those
 * labels, and decide joins them into FileSelectPath. The opener sets the mode before opening and
 * reads the path after the screen has closed.
 */
#include "exchange/frmFileSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <span>

#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "ostrand/ProgramState.h"
#include "platform/Paths.h"
#include "ui/ControlTable.h"
#include "ui/PathLabel.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

struct FileKind {
    const char* caption;
    const char* pattern;
};
// The combo index selects the row here, so order matters: firstDisplay starts at index 2, the
// pattern for all files.
constexpr FileKind kFileKinds[] = {
    {"ﾃｷｽﾄ形式 (*.txt)", "*.txt"}, {"ﾃﾞｰﾀ形式 (*.dat)", "*.dat"}, {"すべてのﾌｧｲﾙ (*.*)", "*.*"}};

// What differs between the two modes: the folder lists take the room of
// the missing file list.
struct Places {
    rows::Window window;
    int frameHeight;
    int listWidth;
    int folderLeft;
    int folderWidth;
    int buttonsTop;
};
// The folder layout is 495 lower in window height (5820 to 5325), frame height (4335 to 3840) and
// button position (5280 to 4785). That is the height of one path row, the file name row it does
// without.
constexpr Places kFilePlaces{{7470, 5820, rows::kNarrow}, 4335, 3000, 1350, 5595, 5280};
constexpr Places kFolderPlaces{{6480, 5325, rows::kNarrow}, 3840, 5835, 1470, 4605, 4785};
constexpr char kPathTip[] = "ファイルの場所を表示します";

// The file kinds of the list.
constexpr rows::KindTexts kFileKindTexts{"ﾌｧｲﾙの種類 ： ", "ファイル種別を選択します"};

constexpr ControlRow path(const char* name, int left, int top, int width) {
    ControlRow row = rows::pathLabel(name, "fraFile", left, top, width, 495);
    row.tip = kPathTip;
    return row;
}

// Both modes get the same rows under the same names, so the constructor can look them up without
// regard to the mode. The buttons are placed from the right edge: at width 7470 the OK button
// starts at 4260 and the back button at 5850, which ends 120 short of the edge.
constexpr auto controlsOf(const char* title, const Places& p) {
    const int width = p.window.width;
    return rows::joined(
        rows::headingWithFormKind(title, p.window),
        std::array{rows::frame("fraFile", "", 120, 855, p.window.inner(), p.frameHeight)},
        rows::fileBrowser("fraFile", 210, p.listWidth, 3600, 2460),
        rows::kindChoice("fraFile", 3285, 210, 4470, 2595, kFileKindTexts),
        std::array{
            rows::label("lblTitleDir", "ﾌｧｲﾙの場所 ： ", "fraFile", 165, 3180, 1185, 210,
                        "lblFileDir"),
            path("lblFileDir", p.folderLeft, 3180, p.folderWidth),
            rows::label("lblTitleFil", "ﾌｧｲﾙ名 ： ", "fraFile", 165, 3675, 1185, 210, "lblFileNm"),
            path("lblFileNm", 1350, 3675, 5595),
            rows::button("cmdOk", "決定", nullptr, width - 3210, p.buttonsTop, 1500, 420,
                         "選択内容を決定します"),
            rows::backButton(width - 1620, p.buttonsTop, 1500, 420, "前画面へ戻ります"),
        });
}

constexpr auto kFileControls = controlsOf("ファイル名参照", kFilePlaces);
constexpr auto kFolderControls = controlsOf("ファイルの保存場所", kFolderPlaces);
// What a folder is picked without.
constexpr const char* kFileOnly[] = {"filSelect", "lblFileKnd", "cmbFileKnd", "lblTitleFil",
                                     "lblFileNm"};

// A path shown from the top of its box, wrapped as need be.
PathLabel* showingPath(PathLabel* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

// folderMode_ is fixed here for the life of the screen; a later change of FileSelectMode does not
// affect it.
frmFileSelect::frmFileSelect(QWidget* opener, std::vector<Drive> drives)
    : ModalScreen(opener), folderMode_(state().FileSelectMode != 0) {
    const std::span<const ControlRow> table =
        folderMode_ ? std::span<const ControlRow>(kFolderControls) : kFileControls;
    const Places& places = folderMode_ ? kFolderPlaces : kFilePlaces;
    // The window title is the caption of the first row, so the heading has to stay at the front of
    // the table.
    const Controls controls = frameScreen(
        *this, "frmFileSelect", QString::fromUtf8(table.front().caption), places.window, table);
    fitOverOpener(*this, designedSize(places.window));
    controls.get<QLabel>("lblItem")->setText(surveyLine());
    QLabel* lblListName = controls.get<QLabel>("lblListName");
    lblListName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblListName->setText(fromCp932(state().ChosahyoCaption));
    lblListName->setVisible(!state().ChosahyoCaption.empty());
    browser_ = new FileBrowser(controls, this, std::move(drives));
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    for (int i = 0; i < 3; ++i) cmbFileKnd_->addItem(QString::fromUtf8(kFileKinds[i].caption), i);
    lblFileDir_ = showingPath(controls.get<PathLabel>("lblFileDir"));
    lblFileNm_ = showingPath(controls.get<PathLabel>("lblFileNm"));
    // These controls are hidden, not left out, so the code below can use the file name label and
    // the kind list in either mode.
    if (folderMode_)
        for (const char* name : kFileOnly) controls[QString::fromLatin1(name)]->hide();
    cmdOk_ = controls.get<QPushButton>("cmdOk");
    auto* cmdCancel = controls.get<QPushButton>("cmdCancel");

    // A file name belongs to the folder it was clicked in, so a change of folder clears it and in
    // file mode disables OK again.
    connect(browser_, &FileBrowser::folderChanged, this, [this](const QString& folder) {
        lblFileDir_->setText(folder);
        lblFileNm_->clear();
        BtnCtrl();
    });
    connect(browser_, &FileBrowser::fileClicked, this, [this](const QString& name) {
        lblFileNm_->setText(name);
        BtnCtrl();
    });
    // The named file may not match the new pattern, so it has to be clicked again.
    connect(cmbFileKnd_, &QComboBox::activated, this, [this](int index) {
        browser_->setPattern(QString::fromLatin1(kFileKinds[index].pattern));
        lblFileNm_->clear();
        BtnCtrl();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &frmFileSelect::decide);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel);
}

bool frmFileSelect::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    // setCurrentIndex does not emit activated, so the matching pattern is set by hand on the next
    // line.
    cmbFileKnd_->setCurrentIndex(2);
    browser_->setPattern(QStringLiteral("*.*"));
    const ProgramState& s = state();
    // The folder of the last confirmed selection comes first, then the OUT_DATA folder; a path
    // that cannot be converted becomes an empty entry.
    browser_->startAtFirstReadable(
        {fromCp932(s.FileSelectFolder),
         QString::fromStdString(platform::nativePath(s.Settings["OUT_DATA"]).value_or(""))});
    // BtnCtrl judges by the label text, so the start folder has to be in it before the call.
    lblFileDir_->setText(browser_->folder());
    BtnCtrl();
    return true;
}

// A folder is needed in both modes, a file name only when picking a file. Text of blanks counts as
// missing.
void frmFileSelect::BtnCtrl() {
    const bool folder = !lblFileDir_->text().trimmed().isEmpty();
    cmdOk_->setEnabled(folder && (folderMode_ || !lblFileNm_->text().trimmed().isEmpty()));
}

void frmFileSelect::decide() {
    QString path = lblFileDir_->text().trimmed();
    if (!folderMode_) {
        // The separator is added only where it is missing: "/data" and "a.txt" give "/data/a.txt",
        // while the root "/" gives "/a.txt" without a doubled slash.
        if (!path.endsWith(u'/')) path += u'/';
        path += lblFileNm_->text().trimmed();
    }
    std::string chosen;
    const QString item = folderMode_ ? QStringLiteral("ﾌｧｲﾙの場所") : QStringLiteral("ﾌｧｲﾙ名");
    // When the path is not taken over as CP932, the screen stays open and ProgramState is left
    // untouched.
    if (!takeCp932(path, item, chosen)) return;
    ProgramState& s = state();
    s.FileSelectPath = chosen;
    // Remembered as the first start folder for the next time the screen opens.
    s.FileSelectFolder = toCp932(browser_->folder()).value_or(std::string());
    // Back to file mode, so an opener that wants a folder has to ask for it each time.
    s.FileSelectMode = 0;
    accept();
}

}  // namespace ostrand::exchange
