#include "exchange/frmFileRead.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "ChosenFileList.h"
#include "ExchangeRows.h"
#include "ScreenTexts.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionIntake.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/ChildProgram.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

using ui::ControlKind;
using ui::ControlRow;

// The kind filter in its order: caption before the pattern, form kind.
struct KindItem {
    const char* caption;
    int formKind;
};
constexpr KindItem kKinds[] = {{"全調査票 (", submission::kAllKinds},
                               {"保険者票 (", 1},
                               {"世帯票    (", 2},
                               {"組合員票 (", 3}};

constexpr int kWindowWidth = 9435;
constexpr int kWindowHeight = 8670;
constexpr int kInner = kWindowWidth - 480;

constexpr std::array kBrowse{
    rows::titleBar("保険者提出ファイル読込", 240, 180, kInner),
    rows::surveyLine(240, 645, kInner),
    ControlRow{.name = "fraFileRead0",
               .kind = ControlKind::Frame,
               .caption = "保険者からのファイル選択",
               .left = 240,
               .top = 975,
               .width = kInner,
               .height = 4170,
               .points = rows::kPoints},
    rows::driveList("fraFileRead0", 165, 420, 3000),
    rows::folderList("fraFileRead0", 165, 840, 3000, 2700),
    rows::fileList("fraFileRead0", 3285, 840, 4200, 2700),
    ControlRow{.name = "lblFileKnd",
               .kind = ControlKind::Label,
               .caption = "調査票種類 ： ",
               .parent = "fraFileRead0",
               .left = 3285,
               .top = 420,
               .width = 1185,
               .height = 330,
               .points = rows::kPoints,
               .captionOf = "cmbFileKnd"},
    ControlRow{.name = "cmbFileKnd",
               .kind = ControlKind::ComboBox,
               .parent = "fraFileRead0",
               .left = 4470,
               .top = 420,
               .width = 4320,
               .height = 330,
               .tip = "調査票種別を選択します",
               .points = rows::kPoints},
    ControlRow{.name = "cmdAdd",
               .kind = ControlKind::Button,
               .caption = "全部追加",
               .parent = "fraFileRead0",
               .left = 7590,
               .top = 3630,
               .width = 1200,
               .height = 375,
               .tip = "上記の全ファイルを下記に追加します",
               .points = rows::kPoints},
    ControlRow{.name = "fraFileRead1",
               .kind = ControlKind::Frame,
               .caption = "読込対象ファイル",
               .left = 240,
               .top = 5265,
               .width = kInner,
               .height = 2550,
               .points = rows::kPoints},
};
constexpr std::array kRun{
    ControlRow{.name = "cmdFileRead",
               .kind = ControlKind::Button,
               .caption = "保険者提出ファイル読込",
               .left = 4770,
               .top = 7935,
               .width = 2805,
               .height = 495,
               .tip = "ファイル読込を開始します",
               .points = rows::kPoints},
    ControlRow{.name = "cmdCancel",
               .kind = ControlKind::Button,
               .caption = "戻る",
               .left = 7695,
               .top = 7935,
               .width = 1500,
               .height = 495,
               .tip = "処理メニュー画面へ戻ります",
               .points = rows::kPoints},
};
constexpr auto kControls =
    rows::joined(kBrowse,
                 rows::chosenFiles("fraFileRead1", kInner, "読込ﾌｧｲﾙ名 ： ", 7320,
                                   "読込ﾌｧｲﾙ名を全部削除します", "選択した読込ﾌｧｲﾙ名を削除します"),
                 kRun);

}  // namespace

frmFileRead::frmFileRead(QWidget* opener, std::vector<Drive> drives) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmFileRead"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(rows::kPoints));
    setHeading(*this, QStringLiteral("保険者提出ファイル読込"));
    setFixedSize(px(kWindowWidth), px(kWindowHeight));
    const Controls controls = buildControls(*this, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    fraFileRead0_ = controls.get<QGroupBox>("fraFileRead0");
    browser_ = new FileBrowser(controls, this, std::move(drives));
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    cmdAdd_ = controls.get<QPushButton>("cmdAdd");
    fraFileRead1_ = controls.get<QGroupBox>("fraFileRead1");
    chosen_ = new ChosenFileList(controls, this);
    cmdFileRead_ = controls.get<QPushButton>("cmdFileRead");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(browser_, &FileBrowser::folderChanged, this, [this] { BtnCtrl(true); });
    // A click (or Enter) adds the file; moving through the list does not.
    chosen_->takeFrom(browser_->fileList(), [this](const QString& name) { return entryOf(name); });
    connect(cmbFileKnd_, &QComboBox::activated, this, &frmFileRead::kindChosen);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmFileRead::addAll);
    connect(chosen_, &ChosenFileList::changed, this, [this] { BtnCtrl(true); });
    connect(cmdFileRead_, &QPushButton::clicked, this, &frmFileRead::cmdFileRead_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

bool frmFileRead::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    const ProgramState& s = state();
    lblItem_->setText(fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] +
                                           sjis(u8"年度　") + s.Settings["VAL_TODOUFUKEN_NAME"])));
    browser_->startAtCurrentDrive();
    cmbFileKnd_->clear();
    for (const KindItem& k : kKinds) {
        const std::string pattern = submission::filePattern(k.formKind);
        cmbFileKnd_->addItem(QString::fromUtf8(k.caption) + fromCp932(pattern) + u')');
    }
    cmbFileKnd_->setCurrentIndex(0);
    kindChosen(0);
    centreOnScreen(*this);
    return true;
}

void frmFileRead::kindChosen(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(kKinds))) {
        const std::string pattern = submission::filePattern(kKinds[index].formKind);
        browser_->setPattern(
            QString::fromStdString(platform::nativePath(pattern).value_or(pattern)));
    }
    BtnCtrl(true);
}

QString frmFileRead::entryOf(const QString& name) const {
    QString folder = browser_->folder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}

void frmFileRead::addAll() {
    for (const QString& name : browser_->fileNames()) chosen_->add(entryOf(name));
}

void frmFileRead::cmdFileRead_Click() {
    ProgramState& s = state();
    showMessage(
        "B0091", intake::processName() + sjis(u8"を開始し"), sjis(u8"よろしいですか"),
        sjis(u8"読込対象 = ") + toCp932(chosen_->countText()).value_or("") + sjis(u8"ファイル"));
    if (s.MsgAnswer != msgbox::AnswerYes) return;
    repaint();
    WaitCursor wait;
    BtnCtrl(false);
    const intake::Result result = intake::runIntake(chosen_->entries(), s.Settings["IN_DATA"]);
    bool logWritten = false;
    if (!result.failures.empty()) {
        const std::tm now = platform::localNow().value_or(std::tm{});
        logWritten = intake::writeErrorLog(intake::errorLogText(result.failures, now));
        if (!logWritten)
            showMessage("B0080", intake::processName(), sjis(u8"エラーログ出力"),
                        "FILE = " + s.Settings["FILE_READ_ERR_LOG"]);
    }
    showMessage("B0061", intake::processName(), "", intake::completionText(result));
    if (logWritten)
        tz_ChkLogFile(s.Settings["FILE_READ_ERR_LOG"], sjis(u8"調査票ファイルチェック結果"), this);
    BtnCtrl(true);
}

void frmFileRead::BtnCtrl(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{fraFileRead0_, fraFileRead1_, cmdCancel_})
        w->setEnabled(enable);
    setEnabled(enable);
    cmdAdd_->setEnabled(enable && browser_->fileList()->count() > 0);
    cmdFileRead_->setEnabled(enable && !chosen_->empty());
    chosen_->enableButtons(enable);
}

}  // namespace ostrand::exchange
