/*
 * Builds a menu of three work buttons for gathering survey files, with no counts and no choice of
 * kind. InitDisp only clears the pending message and sets the titles, and openWork locks the menu,
 * opens the screen named in the button table and unlocks it again.
 */
#include "navigation/frmMenuTodofuken.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ostrand/ProgramState.h"
#include "ostrand/SysErr.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {
using namespace ostrand::ui;
namespace {

// An entry's position is its button's index in cmdMenu_ and the index openWork receives.
const WorkButton kWorkButtons[] = {
    {"保険者提出ファイル読込", "ファイル読込画面を表示します", "frmFileRead", true},
    {"保険者一覧", "保険者一覧画面を表示します", "frmHokensyaList", false},
    {"提出用調査票ファイル保存", "ファイル保存画面を表示します", "frmFileSave", true},
};

}  // namespace

frmMenuTodofuken::frmMenuTodofuken(QWidget* parent)
    : ProcessingMenu("frmMenuTodofuken", 120, parent) {
    auto* frame = new QGroupBox(QStringLiteral("調査票取り纏め作業"), body());
    frame->setObjectName(QStringLiteral("fraSyori"));
    auto* works = new QVBoxLayout(frame);
    works->setContentsMargins(px(360), px(180), px(360), px(180));
    works->setSpacing(px(150));
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = makeWorkButton(frame, i, kWorkButtons[i], 11.25);
        b->setMinimumSize(px(3600), px(495));
        works->addWidget(b);
        cmdMenu_[static_cast<std::size_t>(i)] = b;
    }
    content()->addWidget(frame);
}

bool frmMenuTodofuken::InitDisp() {
    ui::WaitCursor wait;
    return trapped({"frmMenutodofuken.InitDisp", u8"初期表示", u8"InitDisp"}, [&] {
        state().clearPendingMessage();
        showTitles({});
        return true;
    });
}

void frmMenuTodofuken::enableButtons(bool on) {
    for (QPushButton* b : cmdMenu_) b->setEnabled(on);
    cmdEnd()->setEnabled(on);
    cmdCancel()->setEnabled(on);
    body()->setEnabled(on);
}

// Unlike a menu with counts, nothing is reloaded afterwards; the buttons simply come back on.
void frmMenuTodofuken::openWork(int index) {
    enableButtons(false);
    const WorkButton& work = kWorkButtons[index];
    // Only reading and saving reset the selection mode; the insurer list leaves it as it was.
    if (work.picksFile) state().FileSelectMode = 0;
    ui::openScreen(work.screen, this, cmdMenu_[static_cast<std::size_t>(index)]->text());
    enableButtons(true);
}

}  // namespace ostrand::nav
