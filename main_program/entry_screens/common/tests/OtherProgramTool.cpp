// The typing in a cell of an entry form goes on after another program has
// had the keyboard meanwhile, as the window manager hands it over: under
// Xvfb with openbox, each entry form the menu offers is opened round after
// round from 作業区分's 新　規, a cell clicked and 12 typed there; another
// program (xmessage) then comes up, takes the keyboard and goes. Once the
// form has the keyboard back, the same cell must be current with its editor
// holding 12, and 5 and Return must store 125 there. On the insurer form
// the cell is the last income cell, first left by Return to the check
// button and clicked again.
// entry_other_program <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with a picture of the form as
// the keyboard came back in the first round and after each failed round;
// exits 1 when a round failed.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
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

// A form kind: the menu's button of it, its screen, and the cell typed in.
struct Form {
    const char* option;
    const char* screen;
    grid::GridControl& (*grid)(QWidget& form);
    int col;
    int row;
    // The cell is left by Return and clicked again before the typing.
    bool returnAndClickBack;
};
const Form kForms[] = {
    {"optList1", "frmSetai",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<household::frmSetai&>(form).ssSetai(1);
     },
     11, 1, false},
    {"optList2", "frmKumiHyo",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<member::frmKumiHyo&>(form).ssKumi(1);
     },
     2, 1, false},
    {"optList0", "frmHokenshaHyo",
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<insurer::frmHokenshaHyo&>(form).ssHokensha(2);
     },
     4, 1, true},
};

// Keys as typed on the keyboard: to the window that has it, if any.
void typeKeys(std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys)
        if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, key);
}

void clickCell(grid::GridControl& grid, int col, int row) {
    QTableView* view = grid.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid.model()->index(row - 1, col - 1)).center());
}

QPushButton* button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Another program comes up, takes the keyboard from the program and goes;
// false when the keyboard did not leave the program.
bool anotherProgramMeanwhile() {
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("another program")});
    const bool left =
        other.waitForStarted() &&
        QTest::qWaitFor(
            [] { return QApplication::activeWindow() == nullptr && test::activeXWindow() != 0; },
            3 * test::kActiveLimitMs);
    other.kill();
    other.waitForFinished();
    return left;
}

test::ScreenshotSession* session = nullptr;
QString pictureFolder;
int rounds = 0;
int failed = 0;
// The question whether to store, which the round answers, is up or coming.
bool closing = false;
// The boxes that came up otherwise in the round.
int otherBoxes = 0;

// A box the round does not ask for, as ★エラーチェック★ would bring up if a
// key meant for the cell reached it, is noted and answered いいえ, so that it
// fails the round instead of holding the run.
void answerOtherBoxes() {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || closing) return;
        ++otherBoxes;
        std::printf("a box came up, answered いいえ: %s\n", qPrintable(box->text()));
        std::fflush(stdout);
        box->done(QMessageBox::No);
    });
    watch->start(100);
}

// One round on 作業区分, up and active: the form opened, typed in while
// another program comes and goes (with a `picture` of it as the keyboard
// came back), and closed without storing. False when
// the form, the other program or the keyboard's return did not come as a
// clerk sees them.
bool typeAcrossAnotherProgram(QWidget& work, const Form& kind, bool picture) {
    bool reached = false;
    test::onModal(kind.screen, [&](QWidget* shown) {
        QWidget& form = *shown;
        grid::GridControl& grid = kind.grid(form);
        otherBoxes = 0;
        reached = test::comesUp(form);
        clickCell(grid, kind.col, kind.row);
        if (kind.returnAndClickBack) {
            typeKeys({Qt::Key_7, Qt::Key_Return});
            clickCell(grid, kind.col, kind.row);
        }
        typeKeys({Qt::Key_1, Qt::Key_2});
        reached = anotherProgramMeanwhile() && test::comesUp(form) && reached;
        if (!reached) std::printf("%s: the keyboard did not go and come back\n", kind.screen);
        const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool inCell = editor != nullptr && grid.isAncestorOf(editor);
        const QString typing = inCell ? editor->text() : QStringLiteral("(none)");
        const int col = grid.activeCol();
        const int row = grid.activeRow();
        const bool cellKept = col == kind.col && row == kind.row && inCell &&
                              typing == QLatin1String("12") && editor->cursorPosition() == 2;
        if (picture) session->save(form, qPrintable(QStringLiteral("back-%1").arg(kind.screen)));
        typeKeys({Qt::Key_5, Qt::Key_Return});
        const QString stored = grid.text(kind.col, kind.row);
        const bool held = reached && cellKept && stored == QLatin1String("125") && otherBoxes == 0;
        if (reached) {
            ++rounds;
            if (!held) {
                ++failed;
                form.grab().save(
                    QDir(pictureFolder).filePath(QStringLiteral("failed-%1.png").arg(failed)),
                    "PNG");
            }
            std::printf(
                "%s: %s: the cell (%d,%d) current after the other program, typing %s in it; "
                "stored %s\n",
                held ? "ok" : "FAILED", kind.screen, col, row, qPrintable(typing),
                qPrintable(stored));
            std::fflush(stdout);
        }
        closing = true;
        test::onModal("msgBox", [](QWidget* box) {
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No),
                              Qt::LeftButton);
        });
        QTest::mouseClick(button(form, "cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(button(work, "cmdSagyo0"), Qt::LeftButton);
    closing = false;
    return reached;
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
            for (int i = 0; i < count && reached; ++i)
                reached = typeAcrossAnotherProgram(work, form, i == 0) && test::comesUp(work);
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
                     "usage: entry_other_program <BIN folder> <picture folder> <rounds per "
                     "form>\n");
        return 1;
    }
    test::ScreenshotSession screenshots(argv[1], argv[2]);
    if (!screenshots.started()) return 1;
    session = &screenshots;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    // The boxes as the program shows them.
    ui::installMessageBoxPresenter();
    msgbox::setHeadless(false);
    household::registerHouseholdScreens();
    insurer::registerInsurerScreens();
    member::registerMemberScreens();
    answerOtherBoxes();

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
    std::printf("%d of %d rounds lost the typing\n", failed, rounds);
    return reached && rounds > 0 && failed == 0 ? 0 : 1;
}
