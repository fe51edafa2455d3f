#include "navigation/frmMenuTodofuken.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ProgramCaption.h"
#include "ScreenLook.h"
#include "navigation/ScreenDirectory.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/OstrandApp.h"
#include "ui/QtText.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {
namespace {

struct WorkButton {
    const char* caption;
    const char* tip;
    const char* screen;
    bool picksFile;  // the file picker picks a file
};
const WorkButton kWorkButtons[] = {
    {"保険者提出ファイル読込", "ファイル読込画面を表示します", "frmFileRead", true},
    {"保険者一覧", "保険者一覧画面を表示します", "frmHokensyaList", false},
    {"提出用調査票ファイル保存", "ファイル保存画面を表示します", "frmFileSave", true},
};

}  // namespace

frmMenuTodofuken::frmMenuTodofuken(QWidget* parent) : ModalScreen(parent) {
    setObjectName(QStringLiteral("frmMenuTodofuken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget(this);
    outer->addWidget(body_);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, px(90));
    layout->setSpacing(px(120));
    layout->addWidget(makeTitle(body_, QStringLiteral("処理メニュー")));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(px(120), 0, px(120), 0);
    inner->setSpacing(px(120));
    layout->addLayout(inner);

    lblItem_ = makeLabel(body_, "lblItem", {});
    lblItem_->setFont(screenFont(11.25, true));
    lblItem_->setAlignment(Qt::AlignCenter);
    setTextColor(lblItem_, fromBgr(bgr::Red));
    inner->addWidget(lblItem_);

    auto* frame = new QGroupBox(QStringLiteral("調査票取り纏め作業"), body_);
    frame->setObjectName(QStringLiteral("fraSyori"));
    auto* works = new QVBoxLayout(frame);
    works->setContentsMargins(px(360), px(180), px(360), px(180));
    works->setSpacing(px(150));
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = makeButton(frame, qPrintable(QStringLiteral("cmdMenu%1").arg(i)),
                                    QString::fromUtf8(kWorkButtons[i].caption),
                                    QString::fromUtf8(kWorkButtons[i].tip), 11.25);
        b->setMinimumSize(px(3600), px(495));
        connect(b, &QPushButton::clicked, this, [this, i] { openWork(i); });
        works->addWidget(b);
        cmdMenu_[static_cast<std::size_t>(i)] = b;
    }
    inner->addWidget(frame);

    auto* ends = new QHBoxLayout;
    ends->addStretch(1);
    cmdCancel_ = makeButton(body_, "cmdCancel", QStringLiteral("戻る"),
                            QStringLiteral("基本情報設定画面へ戻ります"));
    cmdEnd_ =
        makeButton(body_, "cmdEnd", QStringLiteral("終了"), QStringLiteral("システムを終了します"));
    for (QPushButton* b : {cmdCancel_, cmdEnd_}) {
        b->setMinimumSize(px(1650), px(375));
        ends->addWidget(b);
    }
    inner->addLayout(ends);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdEnd_, &QPushButton::clicked, this, [] { ui::endProgram(); });
    pressedByEsc(cmdEnd_);
}

bool frmMenuTodofuken::firstDisplay() {
    const bool ok = InitDisp();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    return ok;
}

bool frmMenuTodofuken::InitDisp() {
    ui::WaitCursor wait;
    ProgramState& s = state();
    return trapped({"frmMenutodofuken.InitDisp", u8"初期表示", u8"InitDisp"}, [&] {
        s.clearPendingMessage();
        setWindowTitle(programCaption());
        lblItem_->setText(
            ui::fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                                     s.Settings["VAL_TODOUFUKEN_NAME"])));
        return true;
    });
}

void frmMenuTodofuken::enableButtons(bool on) {
    for (QPushButton* b : cmdMenu_) b->setEnabled(on);
    cmdEnd_->setEnabled(on);
    cmdCancel_->setEnabled(on);
    body_->setEnabled(on);
}

void frmMenuTodofuken::openWork(int index) {
    enableButtons(false);
    const WorkButton& work = kWorkButtons[index];
    if (work.picksFile) state().FileSelectMode = 0;
    openScreen(work.screen, this, cmdMenu_[static_cast<std::size_t>(index)]->text());
    enableButtons(true);
}

}  // namespace ostrand::nav
