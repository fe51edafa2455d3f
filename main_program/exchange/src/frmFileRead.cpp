/*
 * Gathers submission files into a list and reads them in one run. The browser offers the files of
 * a folder that match the chosen kind's pattern; a click or the add button turns their names into
 * full paths in chosen_, so files from several folders can stand together. The start button passes
 * the whole list to intake::runIntake, after which the error log and the completion message are
 * dealt with. BtnCtrl works out the button states again after each change of folder, kind or list.
 */
#include "exchange/frmFileRead.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "ChosenFileList.h"
#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionIntake.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/ChildProgram.h"
#include "ui/ControlTable.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

// The kind filter in its order: caption before the pattern, form kind.
struct KindItem {
    // Ends with an open bracket; firstDisplay adds the file pattern and the closing one.
    const char* caption;
    int formKind;
};
// The position in this table is also the index in the combo box, and kindChosen uses it directly,
// so the box must be filled in this order.
constexpr KindItem kKinds[] = {{"全調査票 (", submission::kAllKinds},
                               {"保険者票 (", 1},
                               {"世帯票    (", 2},
                               {"組合員票 (", 3}};

constexpr rows::Window kWindow{9435, 8670, rows::kWide};
constexpr int kInner = kWindow.inner();

constexpr auto kControls = rows::joined(
    rows::heading("保険者提出ファイル読込", kWindow),
    std::array{rows::frame("fraFileRead0", "保険者からのファイル選択", 240, 975, kInner, 4170)},
    rows::fileBrowser("fraFileRead0", 420, 3000, 4200, 2700),
    rows::kindChoice("fraFileRead0", 3285, 420, 4470, 4320, rows::kFormKinds),
    std::array{
        rows::addAllButton("fraFileRead0", 7590, 3630, "上記の全ファイルを下記に追加します")},
    rows::chosenFiles("fraFileRead1", 240, 5265, kInner, 7320,
                      {"読込対象ファイル", "読込ﾌｧｲﾙ名 ： ", "読込ﾌｧｲﾙ名を全部削除します",
                       "選択した読込ﾌｧｲﾙ名を削除します"}),
    rows::runAndBack("cmdFileRead", "保険者提出ファイル読込", "ファイル読込を開始します", 4770,
                     7935));

}  // namespace

frmFileRead::frmFileRead(QWidget* opener, std::vector<Drive> drives) : ModalScreen(opener) {
    const Controls controls = frameScreen(
        *this, "frmFileRead", QStringLiteral("保険者提出ファイル読込"), kWindow, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    fraFileRead0_ = controls.get<QGroupBox>("fraFileRead0");
    browser_ = new FileBrowser(controls, this, std::move(drives));
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    cmdAdd_ = controls.get<QPushButton>("cmdAdd");
    chosen_ = new ChosenFileList(controls, this);
    cmdFileRead_ = controls.get<QPushButton>("cmdFileRead");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    // A new folder can have no matching files, which decides whether the add button is enabled.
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
    lblItem_->setText(prefectureLine());
    browser_->startAtCurrentDrive();
    cmbFileKnd_->clear();
    for (const KindItem& k : kKinds) {
        const std::string pattern = submission::filePattern(k.formKind);
        cmbFileKnd_->addItem(QString::fromUtf8(k.caption) + fromCp932(pattern) + u')');
    }
    cmbFileKnd_->setCurrentIndex(0);
    // Called directly, because setCurrentIndex does not emit activated. This sets the pattern and
    // reads again the files of the folder opened above.
    kindChosen(0);
    centreFitted(*this, designedSize(kWindow));
    return true;
}

void frmFileRead::kindChosen(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(kKinds))) {
        const std::string pattern = submission::filePattern(kKinds[index].formKind);
        // The combo box shows the pattern converted from code page 932, while the browser needs it
        // in the form of native paths; if that conversion fails, the pattern is used unchanged.
        browser_->setPattern(
            QString::fromStdString(platform::nativePath(pattern).value_or(pattern)));
    }
    // setPattern refills the files without emitting folderChanged, so the buttons must be brought
    // up to date here.
    BtnCtrl(true);
}

// The folder "/data" and the name "a" give "/data/a"; the root "/" already ends with the separator
// and gives "/a".
QString frmFileRead::entryOf(const QString& name) const {
    QString folder = browser_->folder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}

// Takes the files the pattern lets through in the open folder, in the order of the list. It works
// on a copy of the names.
void frmFileRead::addAll() {
    for (const QString& name : browser_->fileNames()) chosen_->add(entryOf(name));
}

void frmFileRead::cmdFileRead_Click() {
    ProgramState& s = state();
    // Nothing is locked or read yet, so a refusal leaves the screen as it was.
    if (!chosen_->confirmStart(intake::processName(), u8"読込対象")) return;
    // Draws at once, since the intake below runs in this thread and holds up ordinary paint events
    // until it is done.
    repaint();
    WaitCursor wait;
    BtnCtrl(false);
    const intake::Result result = intake::runIntake(chosen_->entries(), s.Settings["IN_DATA"]);
    bool logWritten = false;
    if (!result.failures.empty()) {
        // If the clock cannot be read, an all-zero time is used, so the failures are still logged.
        const std::tm now = platform::localNow().value_or(std::tm{});
        logWritten = intake::writeErrorLog(intake::errorLogText(result.failures, now));
        // A log that cannot be written is reported but does not end the method, as the files have
        // already been read; it just keeps the log window from opening below.
        if (!logWritten)
            showMessage("B0080", intake::processName(), sjis(u8"エラーログ出力"),
                        "FILE = " + s.Settings["FILE_READ_ERR_LOG"]);
    }
    // Shown whether or not files failed, and before the log, so the user sees the result first and
    // the details after it.
    showMessage("B0061", intake::processName(), "", intake::completionText(result));
    if (logWritten)
        tz_ChkLogFile(s.Settings["FILE_READ_ERR_LOG"], sjis(u8"調査票ファイルチェック結果"), this);
    BtnCtrl(true);
}

// True does not enable everything: adding needs at least one file in the browser and starting
// needs at least one chosen file. With two files chosen and an empty folder open, start is enabled
// and add is not.
void frmFileRead::BtnCtrl(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{fraFileRead0_, cmdCancel_})
        w->setEnabled(enable);
    setEnabled(enable);
    cmdAdd_->setEnabled(enable && browser_->fileList()->count() > 0);
    cmdFileRead_->setEnabled(enable && !chosen_->empty());
    chosen_->enable(enable);
}

}  // namespace ostrand::exchange
