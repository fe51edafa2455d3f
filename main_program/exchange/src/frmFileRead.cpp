#include "exchange/frmFileRead.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChosenFileList.h"
#include "ScreenTexts.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionIntake.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "ui/ChildProgram.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

// The kind filter in its order: caption before the pattern, form kind.
struct KindItem {
    const char* caption;
    int formKind;
};
constexpr KindItem kKinds[] = {{"全調査票 (", submission::kAllKinds},
                               {"保険者票 (", 1},
                               {"世帯票    (", 2},
                               {"組合員票 (", 3}};

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

frmFileRead::frmFileRead(QWidget* opener, std::vector<Drive> drives) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmFileRead"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    const QString title = QStringLiteral("保険者提出ファイル読込");
    QLabel* lblTitle = makeTitle(this, title);
    setHeading(*this, title);
    lblItem_ = makeLabel(this, "lblItem", {});

    fraFileRead0_ = frame(this, "fraFileRead0", QStringLiteral("保険者からのファイル選択"));
    browser_ = new FileBrowser(fraFileRead0_, std::move(drives));
    browser_->driveList()->setToolTip(QStringLiteral("ドライブを選択します"));
    browser_->driveList()->setFixedWidth(px(3000));
    browser_->folderList()->setFixedSize(px(3000), px(2700));
    browser_->fileList()->setFixedSize(px(4200), px(2700));
    QLabel* lblFileKnd = makeLabel(fraFileRead0_, "lblFileKnd", QStringLiteral("調査票種類 ： "));
    cmbFileKnd_ = new QComboBox(fraFileRead0_);
    cmbFileKnd_->setObjectName(QStringLiteral("cmbFileKnd"));
    cmbFileKnd_->setToolTip(QStringLiteral("調査票種別を選択します"));
    tieCaption(lblFileKnd, cmbFileKnd_);
    cmdAdd_ = makeButton(fraFileRead0_, "cmdAdd", QStringLiteral("全部追加"),
                         QStringLiteral("上記の全ファイルを下記に追加します"));
    cmdAdd_->setMinimumSize(px(1200), px(375));
    auto* browse = new QGridLayout(fraFileRead0_);
    browse->setContentsMargins(px(120), px(120), px(120), px(120));
    browse->setHorizontalSpacing(px(120));
    browse->setVerticalSpacing(px(90));
    browse->addWidget(browser_->driveList(), 0, 0);
    auto* kind = new QHBoxLayout;
    kind->addWidget(lblFileKnd);
    kind->addWidget(cmbFileKnd_, 1);
    browse->addLayout(kind, 0, 1);
    browse->addWidget(browser_->folderList(), 1, 0);
    browse->addWidget(browser_->fileList(), 1, 1);
    browse->addWidget(cmdAdd_, 2, 1, Qt::AlignRight);

    fraFileRead1_ = frame(this, "fraFileRead1", QStringLiteral("読込対象ファイル"));
    chosen_ = new ChosenFileList(fraFileRead1_, QStringLiteral("読込ﾌｧｲﾙ名 ： "),
                                 QStringLiteral("読込ﾌｧｲﾙ名を全部削除します"),
                                 QStringLiteral("選択した読込ﾌｧｲﾙ名を削除します"));
    chosen_->list()->setFixedSize(px(7320), px(1500));
    auto* chosenLayout = new QGridLayout(fraFileRead1_);
    chosenLayout->setContentsMargins(px(120), px(120), px(120), px(120));
    chosenLayout->setHorizontalSpacing(px(120));
    chosenLayout->addWidget(chosen_->caption(), 0, 0, Qt::AlignTop);
    chosenLayout->addWidget(chosen_->list(), 0, 1, 1, 4);
    chosenLayout->addWidget(chosen_->count(), 1, 1);
    chosenLayout->addWidget(chosen_->unit(), 1, 2);
    chosenLayout->setColumnStretch(2, 1);
    chosenLayout->addWidget(chosen_->allDelete(), 1, 3);
    chosenLayout->addWidget(chosen_->deleteOne(), 1, 4);

    cmdFileRead_ = makeButton(this, "cmdFileRead", QStringLiteral("保険者提出ファイル読込"),
                              QStringLiteral("ファイル読込を開始します"));
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("戻る"),
                            QStringLiteral("処理メニュー画面へ戻ります"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdFileRead_->setMinimumSize(px(2800), px(495));
    cmdCancel_->setMinimumSize(px(1500), px(495));
    buttons->addWidget(cmdFileRead_);
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(240), px(180), px(240), px(240));
    layout->setSpacing(px(120));
    layout->addWidget(lblTitle);
    layout->addWidget(lblItem_);
    layout->addWidget(fraFileRead0_);
    layout->addWidget(fraFileRead1_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
