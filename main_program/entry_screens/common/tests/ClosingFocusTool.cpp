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
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "ScreenshotSession.h"
#include "XActivation.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "member/frmKumiHyo.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MessageBoxSeam.h"
#include "ui/MessageBoxUi.h"

namespace {

using namespace ostrand;

// The longest run: every round at its limits.
constexpr int kRunLimitMs = 240000;

// A form kind: the menu's button of it, its screen, and the grid and cell
// a value is typed into there that counts as a change.
struct Form {
    const char* option;
    const char* screen;
    grid::GridControl& (*grid)(QWidget& form);
    int col;
    int row;
};
const Form kForms[] = {
    {"optList1", "frmSetai",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<household::frmSetai&>(form).ssSetai(1);
     },
     11, 1},
    {"optList2", "frmKumiHyo",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<member::frmKumiHyo&>(form).ssKumi(1);
     },
     2, 1},
    {"optList0", "frmHokenshaHyo",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<insurer::frmHokenshaHyo&>(form).ssHokensha(1);
     },
     2, 1},
};

// A key as typed on the keyboard: to the window that has it, if any.
void typeKey(Qt::Key key) {
    if (QWindow* keys = QGuiApplication::focusWindow()) QTest::keyClick(keys, key);
}

QPushButton* button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString pictureFolder;
int rounds = 0;
int failed = 0;

// One round on 作業区分, up and active: the form opened, typed in and
// closed through the question. False when the form or the question did not
// come up as a clerk sees them.
bool closeTypedForm(QWidget& work, const Form& kind) {
    const char* screen = kind.screen;
    bool reached = false;
    test::onModal(screen, [&](QWidget* shown) {
        QWidget& form = *shown;
        reached = test::comesUp(form);
        if (!reached) std::printf("the form %s did not become active\n", screen);
        QTableView* view = kind.grid(form).view();
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, {},
            view->visualRect(kind.grid(form).model()->index(kind.row - 1, kind.col - 1)).center());
        typeKey(Qt::Key_1);
        typeKey(Qt::Key_Return);
        test::onModal("msgBox", [&](QWidget* box) {
            reached = test::comesUp(*box) && reached;
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No),
                              Qt::LeftButton);
        });
        QTest::mouseClick(button(form, "cmdCancel"), Qt::LeftButton);
    });
    QPushButton* newForm = button(work, "cmdSagyo0");
    QTest::mouseClick(newForm, Qt::LeftButton);
    if (!reached) return false;
    ++rounds;
    // The window manager and Qt agree, within the limit.
    const bool held = QTest::qWaitFor(
        [&] {
            return test::activeXWindow() == work.winId() &&
                   QGuiApplication::focusWindow() == work.windowHandle() &&
                   QApplication::focusWidget() == newForm;
        },
        test::kActiveLimitMs);
    if (!held) {
        ++failed;
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(pictureFolder).filePath(QStringLiteral("failed-%1.png").arg(failed)), "PNG");
    }
    std::printf("%s: %s closed: the X active window 0x%llx (作業区分 0x%llx), Qt's focus on %s\n",
                held ? "ok" : "FAILED", screen,
                static_cast<unsigned long long>(test::activeXWindow()),
                static_cast<unsigned long long>(work.winId()),
                QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                            : "nothing");
    std::fflush(stdout);
    return true;
}

// The rounds on one form kind from the insurer menu; false when the form
// was not reached.
bool checkForm(QWidget& menu, const Form& form, int count) {
    if (!button(menu, form.option)->isEnabled()) {
        std::printf("%s is not surveyed: skipped\n", form.screen);
        return true;
    }
    bool reached = true;
    QTest::mouseClick(button(menu, form.option), Qt::LeftButton);
    test::onModal("frmSagyoKbn", [&](QWidget* shown) {
        QWidget& work = *shown;
        reached = test::comesUp(work);
        // The insurer form is new only while the insurer has none.
        if (!button(work, "cmdSagyo0")->isEnabled())
            std::printf("%s is not offered as new: skipped\n", form.screen);
        else
            for (int i = 0; i < count && reached; ++i) reached = closeTypedForm(work, form);
        QTest::mouseClick(button(work, "cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(button(menu, "cmdMenu0"), Qt::LeftButton);
    if (!reached) std::printf("%s was not reached as a clerk reaches it\n", form.screen);
    return reached;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: entry_closing_focus <BIN folder> <picture folder> <rounds per "
                     "form>\n");
        return 1;
    }
    const test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started()) return 1;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    // The boxes as the program shows them.
    ui::installMessageBoxPresenter();
    msgbox::setHeadless(false);
    household::registerHouseholdScreens();
    insurer::registerInsurerScreens();
    member::registerMemberScreens();

    // A window that never comes up ends the run instead of holding it.
    QTimer::singleShot(kRunLimitMs, [] {
        std::printf("the rounds did not end within %d s\n", kRunLimitMs / 1000);
        std::fflush(stdout);
        std::_Exit(1);
    });
    const int count = std::atoi(argv[3]);
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    bool reached = test::comesUp(menu);
    for (const Form& form : kForms) reached = checkForm(menu, form, count) && reached;
    std::printf("%d of %d closes left 作業区分 without the keyboard\n", failed, rounds);
    return reached && rounds > 0 && failed == 0 ? 0 : 1;
}
