// After an entry form typed in is closed through the question whether to
// store it, answered いいえ, the window it was opened from has the keyboard
// as the window manager sees it: under Xvfb with openbox, each entry form
// the menu offers is opened round after round from 作業区分's 新　規, a
// cell clicked, a digit and Return typed there, 戻る clicked and the
// question answered; then, within a bound, 作業区分 must be the X server's
// active window (_NET_ACTIVE_WINDOW, read with xprop) and Qt's focus
// window, with the keyboard on 新　規.
// entry_closing_focus <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with a picture of the screen
// after each failed round; exits 1 when a round failed.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "EntryRounds.h"
#include "XActivation.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "member/frmKumiHyo.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

// A form kind, and the grid and cell a value is typed into there that
// counts as a change.
struct Form {
    test::EntryForm form;
    grid::GridControl& (*grid)(QWidget& form);
    int col;
    int row;
};
const Form kForms[] = {
    {{"optList1", "frmSetai"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<household::frmSetai&>(form).ssSetai(1);
     },
     11,
     1},
    {{"optList2", "frmKumiHyo"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<member::frmKumiHyo&>(form).ssKumi(1);
     },
     2,
     1},
    {{"optList0", "frmHokenshaHyo"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<insurer::frmHokenshaHyo&>(form).ssHokensha(1);
     },
     2,
     1},
};

// One round: the form opened, typed in and closed through the question;
// not reached when the form or the question did not come up as a clerk
// sees them.
RoundEnd closeTypedForm(test::EntryRounds& rounds, QWidget& work, const Form& kind) {
    const char* screen = kind.form.screen;
    bool reached = false;
    test::onNewForm(work, screen, [&](QWidget& form) {
        reached = test::comesUp(form);
        if (!reached) std::printf("the form %s did not become active\n", screen);
        test::clickCell(kind.grid(form), kind.col, kind.row);
        test::typeKeys({Qt::Key_1, Qt::Key_Return});
        reached = rounds.closeUnsaved(form) && reached;
    });
    if (!reached) return RoundEnd::NotReached;
    QPushButton* newForm = test::button(work, "cmdSagyo0");
    // The window manager and Qt agree, within the limit.
    const bool held = QTest::qWaitFor(
                          [&] {
                              return test::activeXWindow() == work.winId() &&
                                     QGuiApplication::focusWindow() == work.windowHandle() &&
                                     QApplication::focusWidget() == newForm;
                          },
                          test::kActiveLimitMs) &&
                      rounds.strayBoxes() == 0;
    if (!held) rounds.pictureOfFailure(nullptr);
    std::printf("%s: %s closed: the X active window 0x%llx (作業区分 0x%llx), Qt's focus on %s\n",
                held ? "ok" : "FAILED", screen,
                static_cast<unsigned long long>(test::activeXWindow()),
                static_cast<unsigned long long>(work.winId()),
                QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                            : "nothing");
    std::fflush(stdout);
    return held ? RoundEnd::Held : RoundEnd::Failed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_closing_focus");
    if (!rounds.started()) return 1;
    for (const Form& kind : kForms)
        rounds.onForm(kind.form,
                      [&](QWidget& work, bool) { return closeTypedForm(rounds, work, kind); });
    return rounds.finish("closes left 作業区分 without the keyboard");
}
