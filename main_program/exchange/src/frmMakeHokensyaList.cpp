#include "exchange/frmMakeHokensyaList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ScreenTexts.h"
#include "ostrand/FileOps.h"
#include "ostrand/InsurerListCsv.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/CaptionedValue.h"
#include "ui/LogViewer.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;

frmMakeHokensyaList::frmMakeHokensyaList(QWidget* opener) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmMakeHokensyaList"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    QLabel* lblTitle = makeTitle(this, QStringLiteral("保険者一覧ファイル作成"));
    setHeading(*this, lblTitle->text());
    QLabel* lblItem = makeLabel(this, "lblItem", prefectureLine());
    auto* fraFileRead = new QGroupBox(QStringLiteral("保険者一覧ファイルの保存場所"), this);
    fraFileRead->setObjectName(QStringLiteral("fraFileRead1"));
    lblFileName_ = makeLabel(fraFileRead, "lblFileName", {});
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFileName_->setWordWrap(true);
    lblFileName_->setMinimumSize(px(7000), px(420));
    announceWithCaption(*lblFileName_, fraFileRead->title());
    cmdFileSelect_ = makeButton(fraFileRead, "cmdFileSelect", QStringLiteral("…"),
                                QStringLiteral("保険者一覧ﾌｧｲﾙの保存場所を選択します"));
    cmdFileSelect_->setAccessibleName(QStringLiteral("保険者一覧ﾌｧｲﾙの保存場所を選択"));
    const QString outTip = QStringLiteral("保険者一覧ﾌｧｲﾙを作成します");
    cmdOutCsv_ = makeButton(this, "cmdOutCsv", QStringLiteral("　　保険者一覧ﾌｧｲﾙ作成"), outTip);
    picOutCsv_ = makeButton(this, "picOutCsv", {}, outTip);
    picOutCsv_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    picOutCsv_->setFlat(true);
    picOutCsv_->setAccessibleName(outTip);
    picOutCsv_->setFocusPolicy(Qt::NoFocus);
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("戻る"),
                            QStringLiteral("保険者一覧画面へ戻ります"));

    auto* file = new QHBoxLayout(fraFileRead);
    file->addWidget(lblFileName_, 1);
    cmdFileSelect_->setFixedSize(px(450), px(380));
    file->addWidget(cmdFileSelect_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(120), px(120), px(120));
    layout->addWidget(lblTitle);
    layout->addWidget(lblItem);
    layout->addWidget(fraFileRead);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(picOutCsv_);
    cmdOutCsv_->setMinimumSize(px(3000), px(450));
    buttons->addWidget(cmdOutCsv_);
    cmdCancel_->setMinimumSize(px(1500), px(450));
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmMakeHokensyaList::chooseFolder);
    connect(cmdOutCsv_, &QPushButton::clicked, this, &frmMakeHokensyaList::writeList);
    connect(picOutCsv_, &QPushButton::clicked, this, [this] {
        cmdOutCsv_->setFocus();
        writeList();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

bool frmMakeHokensyaList::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    lblFileName_->clear();
    BtnCtrl(true);
    return true;
}

void frmMakeHokensyaList::BtnCtrl(bool enabled) {
    cmdCancel_->setEnabled(enabled);
    cmdFileSelect_->setEnabled(enabled);
    const bool named = enabled && !lblFileName_->text().trimmed().isEmpty();
    cmdOutCsv_->setEnabled(named);
    picOutCsv_->setEnabled(named);
}

void frmMakeHokensyaList::chooseFolder() {
    ProgramState& s = state();
    s.FileSelectMode = 1;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->toolTip());
    const std::string folder = s.FileSelectPath;
    s.FileSelectPath.clear();
    target_ = trimBlanks(folder).empty()
                  ? folder
                  : hoklist::csvPath(folder, s.Settings["VAL_NENGO_NAME"], s.Settings["VAL_NENDO"]);
    lblFileName_->setText(fromCp932(target_));
    BtnCtrl(true);
}

void frmMakeHokensyaList::writeList() {
    if (trimBlanks(target_).empty()) return;
    WaitCursor wait;
    BtnCtrl(false);
    const ProgramState& s = state();
    bool written = false;
    const bool ran = trapped(
        {"frmMakeHokensyaList.cmdOutCsv_Click", u8"保険者一覧リスト", u8"cmdOutCsv_Click"}, [&] {
            const std::string bytes =
                hoklist::csvText(s.KnrTable, s.HokenInfoTable, s.Settings["VAL_TODOUFUKEN_NO"],
                                 hoklist::programCodeNames());
            written = hoklist::writeCsv(target_, bytes);
            return true;
        });
    if (ran && !written) {
        showMessage(
            "B0081", sjis(u8"保険者一覧リスト作成"),
            sjis(u8"出力先に問題（書込み禁止、ﾌｧｲﾙOPEN中、容量不足、媒体未ｾｯﾄ等）が発生してます。"),
            sjis(u8"問題を回避し、再度、保険者一覧リスト作成を行って下さい。"));
    } else if (written && tz_ChkLstFile(sjis(u8"保険者一覧リスト"), target_)) {
        showLogFile(target_, this);
    }
    BtnCtrl(true);
}

}  // namespace ostrand::exchange
