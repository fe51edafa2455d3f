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
#include <QLineEdit>
#include <QProcess>
#include <QTest>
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

// A form kind, and the cell typed in.
struct Form {
    test::EntryForm form;
    grid::GridControl& (*grid)(QWidget& form);
    int col;
    int row;
    // The cell is left by Return and clicked again before the typing.
    bool returnAndClickBack;
};
const Form kForms[] = {
    {{"optList1", "frmSetai"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<household::frmSetai&>(form).ssSetai(1);
     },
     11,
     1,
     false},
    {{"optList2", "frmKumiHyo"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<member::frmKumiHyo&>(form).ssKumi(1);
     },
     2,
     1,
     false},
    {{"optList0", "frmHokenshaHyo"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<insurer::frmHokenshaHyo&>(form).ssHokensha(2);
     },
     4,
     1,
     true},
};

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

// One round: the form opened, typed in while another program comes and
// goes (with a picture of it as the keyboard came back in the `first`
// round), and closed without storing; not reached when the form, the other
// program or the keyboard's return did not come as a clerk sees them.
RoundEnd typeAcrossAnotherProgram(test::EntryRounds& rounds, QWidget& work, const Form& kind,
                                  bool first) {
    const char* screen = kind.form.screen;
    RoundEnd end = RoundEnd::NotReached;
    test::onNewForm(work, screen, [&](QWidget& form) {
        grid::GridControl& grid = kind.grid(form);
        bool reached = test::comesUp(form);
        test::clickCell(grid, kind.col, kind.row);
        if (kind.returnAndClickBack) {
            test::typeKeys({Qt::Key_7, Qt::Key_Return});
            test::clickCell(grid, kind.col, kind.row);
        }
        test::typeKeys({Qt::Key_1, Qt::Key_2});
        reached = anotherProgramMeanwhile() && test::comesUp(form) && reached;
        if (!reached) std::printf("%s: the keyboard did not go and come back\n", screen);
        const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool inCell = editor != nullptr && grid.isAncestorOf(editor);
        const QString typing = inCell ? editor->text() : QStringLiteral("(none)");
        const int col = grid.activeCol();
        const int row = grid.activeRow();
        const bool cellKept = col == kind.col && row == kind.row && inCell &&
                              typing == QLatin1String("12") && editor->cursorPosition() == 2;
        if (first) rounds.picture(form, QStringLiteral("back-%1").arg(screen));
        test::typeKeys({Qt::Key_5, Qt::Key_Return});
        const QString stored = grid.text(kind.col, kind.row);
        const bool held = cellKept && stored == QLatin1String("125") && rounds.strayBoxes() == 0;
        if (reached) {
            end = held ? RoundEnd::Held : RoundEnd::Failed;
            if (!held) rounds.pictureOfFailure(&form);
            std::printf(
                "%s: %s: the cell (%d,%d) current after the other program, typing %s in it; "
                "stored %s\n",
                held ? "ok" : "FAILED", screen, col, row, qPrintable(typing), qPrintable(stored));
            std::fflush(stdout);
        }
        rounds.closeUnsaved(form);
    });
    return end;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_other_program");
    if (!rounds.started()) return 1;
    for (const Form& kind : kForms)
        rounds.onForm(kind.form, [&](QWidget& work, bool first) {
            return typeAcrossAnotherProgram(rounds, work, kind, first);
        });
    return rounds.finish("rounds lost the typing");
}
