#include "exchange/frmFileSelect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ScreenTexts.h"
#include "ostrand/ProgramState.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

struct FileKind {
    const char* caption;
    const char* pattern;
};
constexpr FileKind kFileKinds[] = {
    {"ﾃｷｽﾄ形式 (*.txt)", "*.txt"}, {"ﾃﾞｰﾀ形式 (*.dat)", "*.dat"}, {"すべてのﾌｧｲﾙ (*.*)", "*.*"}};

QLabel* wrappedLabel(QWidget* parent, const char* name, int widthTwips) {
    QLabel* label = makeLabel(parent, name, {});
    label->setWordWrap(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFixedWidth(px(widthTwips));
    label->setMinimumHeight(px(500));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setToolTip(QStringLiteral("ファイルの場所を表示します"));
    return label;
}

}  // namespace

frmFileSelect::frmFileSelect(QWidget* opener, std::vector<Drive> drives)
    : ModalScreen(opener), folderMode_(state().FileSelectMode != 0) {
    setObjectName(QStringLiteral("frmFileSelect"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    const QString title =
        folderMode_ ? QStringLiteral("ファイルの保存場所") : QStringLiteral("ファイル名参照");
    QLabel* lblTitle = makeTitle(this, title);
    setHeading(*this, title);
    QLabel* lblItem = makeLabel(this, "lblItem", {});
    lblItem->setText(surveyLine());
    QLabel* lblListName = makeLabel(this, "lblListName", fromCp932(state().ChosahyoCaption));
    lblListName->setVisible(!state().ChosahyoCaption.empty());

    auto* fraFile = new QGroupBox(this);
    fraFile->setObjectName(QStringLiteral("fraFile"));
    browser_ = new FileBrowser(fraFile, std::move(drives));
    QLabel* lblFileKnd = makeLabel(fraFile, "lblFileKnd", QStringLiteral("ﾌｧｲﾙの種類 ： "));
    cmbFileKnd_ = new QComboBox(fraFile);
    cmbFileKnd_->setObjectName(QStringLiteral("cmbFileKnd"));
    cmbFileKnd_->setToolTip(QStringLiteral("ファイル種別を選択します"));
    for (int i = 0; i < 3; ++i) cmbFileKnd_->addItem(QString::fromUtf8(kFileKinds[i].caption), i);
    tieCaption(lblFileKnd, cmbFileKnd_);
    QLabel* lblTitleDir = makeLabel(fraFile, "lblTitleDir", QStringLiteral("ﾌｧｲﾙの場所 ： "));
    lblFileDir_ = wrappedLabel(fraFile, "lblFileDir", folderMode_ ? 4600 : 5600);
    QLabel* lblTitleFil = makeLabel(fraFile, "lblTitleFil", QStringLiteral("ﾌｧｲﾙ名 ： "));
    lblFileNm_ = wrappedLabel(fraFile, "lblFileNm", 5600);

    QComboBox* drives_ = browser_->driveList();
    QListWidget* folders = browser_->folderList();
    QListWidget* files = browser_->fileList();
    drives_->setToolTip(QStringLiteral("ドライブを選択します"));
    auto* lists = new QGridLayout(fraFile);
    lists->setContentsMargins(px(120), px(120), px(120), px(120));
    lists->setHorizontalSpacing(px(120));
    lists->setVerticalSpacing(px(90));
    if (folderMode_) {
        // The folder lists take the room of the missing file list.
        drives_->setFixedWidth(px(5830));
        folders->setFixedSize(px(5830), px(2460));
        lists->addWidget(drives_, 0, 0, 1, 2);
        lists->addWidget(folders, 1, 0, 1, 2);
        lists->addWidget(lblTitleDir, 2, 0, Qt::AlignTop);
        lists->addWidget(lblFileDir_, 2, 1);
        for (QWidget* w : {static_cast<QWidget*>(files), static_cast<QWidget*>(lblFileKnd),
                           static_cast<QWidget*>(cmbFileKnd_), static_cast<QWidget*>(lblTitleFil),
                           static_cast<QWidget*>(lblFileNm_)})
            w->hide();
    } else {
        drives_->setFixedWidth(px(3000));
        folders->setFixedSize(px(3000), px(2460));
        files->setFixedSize(px(3600), px(2460));
        cmbFileKnd_->setFixedWidth(px(2600));
        lists->addWidget(drives_, 0, 0);
        auto* kind = new QHBoxLayout;
        kind->addWidget(lblFileKnd);
        kind->addWidget(cmbFileKnd_, 1);
        lists->addLayout(kind, 0, 1);
        lists->addWidget(folders, 1, 0);
        lists->addWidget(files, 1, 1);
        auto* labels = new QGridLayout;
        labels->addWidget(lblTitleDir, 0, 0, Qt::AlignTop);
        labels->addWidget(lblFileDir_, 0, 1);
        labels->addWidget(lblTitleFil, 1, 0, Qt::AlignTop);
        labels->addWidget(lblFileNm_, 1, 1);
        labels->setColumnStretch(2, 1);
        lists->addLayout(labels, 2, 0, 1, 2);
    }
    tieCaption(lblTitleDir, lblFileDir_);
    tieCaption(lblTitleFil, lblFileNm_);

    cmdOk_ =
        makeButton(this, "cmdOk", QStringLiteral("決定"), QStringLiteral("選択内容を決定します"));
    QPushButton* cmdCancel =
        makeButton(this, "cmdCancel", QStringLiteral("戻る"), QStringLiteral("前画面へ戻ります"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(120), px(120), px(120));
    layout->setSpacing(px(90));
    layout->addWidget(lblTitle);
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblItem, 1);
    heading->addWidget(lblListName);
    layout->addLayout(heading);
    layout->addWidget(fraFile);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOk_, cmdCancel}) {
        b->setMinimumSize(px(1500), px(420));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(drives_, folders);
    setTabOrder(folders, files);
    setTabOrder(files, cmbFileKnd_);
    setTabOrder(cmbFileKnd_, cmdOk_);
    setTabOrder(cmdOk_, cmdCancel);

    connect(browser_, &FileBrowser::folderChanged, this, [this](const QString& folder) {
        lblFileDir_->setText(folder);
        lblFileNm_->clear();
        BtnCtrl();
    });
    connect(browser_, &FileBrowser::fileClicked, this, [this](const QString& name) {
        lblFileNm_->setText(name);
        BtnCtrl();
    });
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
    cmbFileKnd_->setCurrentIndex(2);
    browser_->setPattern(QStringLiteral("*.*"));
    const ProgramState& s = state();
    browser_->startAtFirstReadable(
        {fromCp932(s.FileSelectFolder),
         QString::fromStdString(platform::nativePath(s.Settings["OUT_DATA"]).value_or(""))});
    lblFileDir_->setText(browser_->folder());
    BtnCtrl();
    return true;
}

void frmFileSelect::BtnCtrl() {
    const bool folder = !lblFileDir_->text().trimmed().isEmpty();
    cmdOk_->setEnabled(folder && (folderMode_ || !lblFileNm_->text().trimmed().isEmpty()));
}

void frmFileSelect::decide() {
    QString path = lblFileDir_->text().trimmed();
    if (!folderMode_) {
        if (!path.endsWith(u'/')) path += u'/';
        path += lblFileNm_->text().trimmed();
    }
    std::string chosen;
    const QString item = folderMode_ ? QStringLiteral("ﾌｧｲﾙの場所") : QStringLiteral("ﾌｧｲﾙ名");
    if (!takeCp932(path, item, chosen)) return;
    ProgramState& s = state();
    s.FileSelectPath = chosen;
    s.FileSelectFolder = toCp932(browser_->folder()).value_or(std::string());
    s.FileSelectMode = 0;
    accept();
}

}  // namespace ostrand::exchange
