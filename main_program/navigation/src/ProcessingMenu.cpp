/*
 * Builds the frame that the processing menus stand in and leaves the middle to the derived menu.
 * The constructor stacks the title, the heading label, an empty content area and the end buttons.
 * The first display then has the derived InitDisp fill in what the installation holds, and only
 * after that is the window fixed at the size reached. Work buttons lead back into the derived menu
 * through openWork, carrying the index they were made with.
 */
#include "navigation/ProcessingMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "ui/OstrandApp.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"

namespace ostrand::nav {
using namespace ostrand::ui;

ProcessingMenu::ProcessingMenu(const char* name, int spacingTwips, QWidget* parent)
    : ModalScreen(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    // The menu shuts this while a work screen is open. It fills the window,
    // at the size its controls take, with no layout of the window's own:
    // the window holds it as a fitted screen holds its form.
    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, px(90));
    layout->setSpacing(px(spacingTwips));
    layout->addWidget(makeTitle(body_, QStringLiteral("処理メニュー")));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(px(120), 0, px(120), 0);
    inner->setSpacing(px(spacingTwips));
    layout->addLayout(inner);

    lblItem_ = makeLabel(body_, "lblItem", {});
    lblItem_->setFont(screenFont(11.25, true));
    lblItem_->setAlignment(Qt::AlignCenter);
    setTextColor(lblItem_, fromBgr(bgr::Red));
    inner->addWidget(lblItem_);
    // Placed while still empty, so that whatever a derived menu adds later stands above the end
    // buttons.
    content_ = new QVBoxLayout;
    content_->setSpacing(px(spacingTwips));
    inner->addLayout(content_);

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
    // Keeps body_ at the size its layout asks for, also when controls are hidden or texts grow;
    // firstDisplay takes the window's size from it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdEnd_, &QPushButton::clicked, this, [] { ui::endProgram(); });
    pressedByEsc(cmdEnd_);
}

bool ProcessingMenu::firstDisplay() {
    // The result is held back until the window is sized and placed, so a failed InitDisp goes
    // through both steps too.
    const bool ok = InitDisp();
    // Its designed size: what its controls take once they show what the
    // installation holds.
    body_->layout()->activate();
    // Without the activation above, body_ could still have its size from before InitDisp, and the
    // window would be fixed at that.
    setFixedSize(body_->size());
    centreFitted(*this, body_->size());
    return ok;
}

QPushButton* ProcessingMenu::makeWorkButton(QWidget* parent, int index, const WorkButton& work,
                                            double points) {
    QPushButton* b =
        makeButton(parent, qPrintable(QStringLiteral("cmdMenu%1").arg(index)),
                   QString::fromUtf8(work.caption), QString::fromUtf8(work.tip), points);
    // The index is captured by value because the lambda outlives this call.
    connect(b, &QPushButton::clicked, this, [this, index] { openWork(index); });
    return b;
}

void ProcessingMenu::showTitles(const std::string& more) {
    const ProgramState& s = state();
    setWindowTitle(programCaption());
    lblItem_->setText(
        ui::fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                                 s.Settings["VAL_TODOUFUKEN_NAME"] + more)));
}

}  // namespace ostrand::nav
