// The typing in an open cell of an entry form is part of the form, as
// leaving the cell gives it, when the window manager closes the form: under
// Xvfb with openbox, each entry form the menu offers is opened round after
// round from 作業区分's 新　規, made whole enough to be stored, a cell
// clicked and a number typed there (no Return); then the window manager is
// asked to close the form (_NET_CLOSE_WINDOW, as a taskbar or a title bar's
// menu asks it), with the form active in one round and another program
// (xmessage) active in the next. The question whether to store the changes
// must come, and はい must store the form with the number in the cell's
// field; on the household form, where the number is the householder's
// income, with the basic deduction and the tax base that leaving the cell
// computes from it. A new insurer form can be stored only once: on the
// insurer form the question is answered いいえ but in the last round, and
// must come all the same, the typing being the form's only change. In every
// other pair of rounds another program holds the store: はい brings its
// waiting notice, and ｢中止｣ there must leave the form open, nothing stored,
// with the same cell current once the form has the keyboard back, its
// editor holding the number with the cursor after it, so that 5 and Return
// make the number with a 5 after it. Then rounds on new household forms
// given nothing else, 34 typed into the extraction number: the window
// manager's close, はい, stops at the first required item left, in the
// same grid, and the form must stay with the cursor there and the number
// shown as leaving its cell gives it, 000034.
// entry_window_close <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with pictures of the form
// typed in, of the form and of the question as it is asked in the first
// round of each way, of the form back after the notice in the first round
// stopped there, of the box asking for the required item and of the form
// stopped there in the first round of each way, and after each failed
// round; exits 1 when a round failed.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EntryRounds.h"
#include "StoredForms.h"
#include "SurveyRecords.h"
#include "WindowManagerRequests.h"
#include "XActivation.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "member/frmKumiHyo.h"
#include "ostrand/DataStoreWrappers.h"
#include "platform/FileLock.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

using test::fieldText;
using test::lastStoredLine;

namespace hh = rec::household;

// A stored household whose householder's basic deduction and tax base
// follow the income typed: the tax base is the income less the deduction.
bool taxBaseFollowsIncome(const std::string& stored, const QString& income) {
    const QString deduction = fieldText(stored, rec::inLine(hh::personField(0, hh::kD15)));
    const QString taxBase = fieldText(stored, rec::inLine(hh::personField(0, hh::kD16)));
    return !deduction.isEmpty() &&
           taxBase.toLongLong() == income.toLongLong() - deduction.toLongLong();
}

// A form kind, the cell typed in, what is typed and the cell's field in the
// stored line.
struct Form {
    test::EntryForm form;
    grid::GridControl& (*grid)(QWidget& form);
    int col;
    int row;
    const char* typed;
    rec::Field field;
    // Makes the new form whole enough to be stored; null for the insurer
    // form, which stores as it stands but only once.
    void (*makeStorable)(QWidget& form, const std::string& household);
    // What else the stored line must hold; null for nothing.
    bool (*storedWithIt)(const std::string& stored, const QString& typed);
};
const Form kForms[] = {
    {{"optList1", "frmSetai"},
     [](QWidget& form) -> grid::GridControl& {
         // The persons, the householder's row first.
         return static_cast<household::frmSetai&>(form).ssSetai(5);
     },
     12,
     1,
     "3000000",
     rec::inLine(hh::personField(0, hh::kD08)),
     [](QWidget& form, const std::string& household) {
         takeRecordLine("2", household);
         static_cast<household::frmSetai&>(form).DispData();
     },
     taxBaseFollowsIncome},
    {{"optList2", "frmKumiHyo"},
     [](QWidget& form) -> grid::GridControl& {
         return static_cast<member::frmKumiHyo&>(form).ssKumi(1);
     },
     1,
     1,
     "12",
     rec::inLine(rec::member::kK11),
     [](QWidget& form, const std::string&) {
         // The extraction number and the relation, the items a new form needs.
         auto& screen = static_cast<member::frmKumiHyo&>(form);
         screen.ssKumi(0).setText(4, 1, QStringLiteral("12"));
         screen.ssKumi(5).setComboIndex(3, 1, 0);
     },
     nullptr},
    {{"optList0", "frmHokenshaHyo"},
     [](QWidget& form) -> grid::GridControl& {
         // The counts, I01 in the second column's first row.
         return static_cast<insurer::frmHokenshaHyo&>(form).ssHokensha(1);
     },
     2,
     1,
     "12",
     rec::inLine(rec::findItem(rec::insurer::kItems, "I01")->field),
     nullptr,
     nullptr},
};

// Another program comes up and takes the keyboard from the program; false
// when it did not.
bool anotherProgramActive(QProcess& other) {
    other.start(QStringLiteral("xmessage"), {QStringLiteral("another program")});
    return other.waitForStarted() &&
           QTest::qWaitFor(
               [] { return QApplication::activeWindow() == nullptr && test::activeXWindow() != 0; },
               3 * test::kActiveLimitMs);
}

// How the question whether to store the changes is answered, and whether
// another program holds the store meanwhile (｢中止｣ on its waiting notice).
enum class Answer { No, Yes, YesWhileTheStoreIsHeld };

// The keyboard back in the cell (`col`, `row`) of `grid` after a close that
// stopped, its editor holding `typed` with the cursor after it; what the
// round prints of it.
QString typingKept(const grid::GridControl& grid, int col, int row, const QString& typed,
                   bool* kept) {
    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool inCell = editor != nullptr && grid.isAncestorOf(editor) && grid.activeCol() == col &&
                        grid.activeRow() == row;
    *kept = inCell && editor->text() == typed && editor->cursorPosition() == typed.size();
    return inCell ? QStringLiteral("the cell current with \"%1\" in its editor").arg(editor->text())
                  : QStringLiteral("the cursor NOT in the cell");
}

// One round: the form opened, typed in and closed by the window manager,
// with another program active when `otherProgram`, the question answered
// as `answer` says; with pictures when `pictured`. Not reached when the
// form or the other program did not come as a clerk sees them.
RoundEnd closeTypedForm(test::EntryRounds& rounds, QWidget& work, const Form& kind,
                        const std::string& household, bool otherProgram, Answer answer,
                        bool pictured) {
    const char* screen = kind.form.screen;
    const bool storeHeld = answer == Answer::YesWhileTheStoreIsHeld;
    const QString way = QStringLiteral("%1%2").arg(
        otherProgram ? QStringLiteral("other") : QStringLiteral("active"),
        storeHeld ? QStringLiteral("-stopped") : QString());
    const QString typed = QString::fromLatin1(kind.typed);
    const std::string before = lastStoredLine();
    bool reached = false;
    bool closed = false;
    bool asked = false;
    bool stopped = false;
    bool kept = false;
    QString question;
    QString typing;
    QString afterStop;
    test::onNewForm(work, screen, [&](QWidget& form) {
        reached = test::comesUp(form);
        if (kind.makeStorable != nullptr) kind.makeStorable(form, household);
        grid::GridControl& grid = kind.grid(form);
        test::clickCell(grid, kind.col, kind.row);
        for (const char digit : std::string_view(kind.typed))
            test::typeKeys({static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'))});
        typing = grid.isEditing() ? QStringLiteral("open") : QStringLiteral("closed");
        if (pictured) rounds.picture(form, QStringLiteral("typed-%1-%2").arg(screen, way));
        QProcess other;
        if (otherProgram && !anotherProgramActive(other)) {
            std::printf("%s: the other program did not take the keyboard\n", screen);
            reached = false;
        }
        platform::FileLock otherHolder;
        QTimer noticeWatch;
        if (storeHeld) {
            otherHolder.acquire(test::currentStore());
            test::onWaitingNotice(noticeWatch, [&](QMessageBox& notice) {
                stopped = test::comesUp(notice);
                QTest::mouseClick(notice.findChild<QPushButton*>(QStringLiteral("cmdStop")),
                                  Qt::LeftButton);
            });
        }
        asked = rounds.answerBox(
            [&] {
                closed = test::askWindowManagerToClose(form) &&
                         QTest::qWaitFor([&] { return form.isHidden() || stopped; },
                                         3 * test::kActiveLimitMs) &&
                         form.isHidden();
            },
            [&](QMessageBox& box) {
                question = box.text();
                if (pictured) {
                    rounds.picture(form, QStringLiteral("asked-%1-%2").arg(screen, way));
                    rounds.picture(box, QStringLiteral("question-%1-%2").arg(screen, way));
                }
                QTest::mouseClick(
                    box.button(answer == Answer::No ? QMessageBox::No : QMessageBox::Yes),
                    Qt::LeftButton);
            });
        other.kill();
        other.waitForFinished();
        otherHolder.release();
        if (storeHeld && !form.isHidden() && test::comesUp(form)) {
            afterStop = typingKept(grid, kind.col, kind.row, typed, &kept);
            if (pictured) rounds.picture(form, QStringLiteral("back-%1-%2").arg(screen, way));
            test::typeKeys({Qt::Key_5, Qt::Key_Return});
            const QString landed = grid.text(kind.col, kind.row);
            kept = kept && QString(landed).remove(u',') == typed + u'5';
            afterStop += QStringLiteral("; 5 and Return made it \"%1\"").arg(landed);
        }
        // A form the window manager did not close ends the round all the same.
        if (!form.isHidden()) rounds.closeUnsaved(form);
    });
    if (!reached) return RoundEnd::NotReached;
    const std::string stored = lastStoredLine();
    const QString value = fieldText(stored, kind.field);
    const bool withIt = kind.storedWithIt == nullptr || kind.storedWithIt(stored, typed);
    const bool storedAsAsked =
        answer == Answer::Yes ? stored != before && value == typed && withIt : stored == before;
    const bool endedAsAsked = storeHeld ? !closed && stopped && kept : closed;
    const bool held = endedAsAsked && asked && question.contains(QStringLiteral("変更箇所")) &&
                      storedAsAsked && rounds.strayBoxes() == 0;
    if (!held) rounds.pictureOfFailure(nullptr);
    const QString outcome = stored == before
                                ? QStringLiteral("nothing stored")
                                : QStringLiteral("the cell's field stored \"%1\"%2")
                                      .arg(value, withIt ? QString()
                                                         : QStringLiteral(" WITHOUT what leaving "
                                                                          "the cell computes"));
    const QString answered =
        answer == Answer::No ? QStringLiteral("いいえ")
        : !storeHeld         ? QStringLiteral("はい")
                             : QStringLiteral("はい, ｢中止｣ on the store's notice %1: %2")
                           .arg(stopped ? QStringLiteral("with the keyboard")
                                        : QStringLiteral("NOT pressed"),
                                afterStop.isEmpty() ? QStringLiteral("the form gone") : afterStop);
    std::printf(
        "%s: %s closed by the window manager with %s active, the editor %s: %s; "
        "answered %s; %s\n",
        held ? "ok" : "FAILED", screen, otherProgram ? "another program" : "the form",
        qPrintable(typing), asked ? qPrintable(question) : "no question", qPrintable(answered),
        qPrintable(outcome));
    std::fflush(stdout);
    return held ? RoundEnd::Held : RoundEnd::Failed;
}

// One round on a new household form given nothing else: 34 typed into the
// extraction number, no Return; the window manager closes the form, with
// the form active or another program, and the question is answered はい.
// The box asking for the first required item left, 擬制世帯であるか in the
// extraction number's own grid, must come and is answered by Return; then
// the form must stay with the cursor on that item and the extraction
// number shown as leaving the cell gives it and a store stores it, 000034.
// The form is then closed unsaved.
RoundEnd stopAtARequiredItem(test::EntryRounds& rounds, QWidget& work, bool otherProgram,
                             bool pictured) {
    const QString way = otherProgram ? QStringLiteral("other") : QStringLiteral("active");
    bool reached = false;
    bool asked = false;
    bool answered = false;
    QString required;
    QString outcome = QStringLiteral("the form gone");
    bool held = false;
    test::onNewForm(work, "frmSetai", [&](QWidget& form) {
        reached = test::comesUp(form);
        grid::GridControl& grid = static_cast<household::frmSetai&>(form).ssSetai(1);
        test::clickCell(grid, 3, 1);
        test::typeKeys({Qt::Key_3, Qt::Key_4});
        QProcess other;
        if (otherProgram && !anotherProgramActive(other)) {
            std::printf("frmSetai: the other program did not take the keyboard\n");
            reached = false;
        }
        QTimer requiredWatch;
        QObject::connect(&requiredWatch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->objectName() != QLatin1String("msgBox") ||
                !box->isVisible() || box->text().contains(QStringLiteral("変更箇所")))
                return;
            requiredWatch.stop();
            required = box->text();
            if (pictured) rounds.picture(*box, QStringLiteral("required-%1").arg(way));
            answered = test::comesUp(*box);
            test::typeKeys({Qt::Key_Return});
        });
        requiredWatch.start(20);
        asked = rounds.answerBox(
            [&] {
                // Waited on until the box for the required item was answered
                // or the form has gone, what the round then reports.
                if (test::askWindowManagerToClose(form))
                    (void)QTest::qWaitFor(
                        [&] { return form.isHidden() || !requiredWatch.isActive(); },
                        3 * test::kActiveLimitMs);
            },
            [](QMessageBox& box) {
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            });
        other.kill();
        other.waitForFinished();
        if (!form.isHidden() && test::comesUp(form)) {
            const bool atItem = grid.isAncestorOf(QApplication::focusWidget()) &&
                                grid.activeCol() == 4 && grid.activeRow() == 1;
            const QString number = grid.text(3, 1);
            const QModelIndex numberCell = grid.model()->index(0, 2);
            const bool left = grid.view()->indexWidget(numberCell) == nullptr;
            held = atItem && left && number == QLatin1String("000034");
            outcome = QStringLiteral("the cursor %1 擬制世帯であるか, 抽出番号 showing \"%2\"%3")
                          .arg(atItem ? QStringLiteral("on") : QStringLiteral("NOT on"), number,
                               left ? QString() : QStringLiteral(" in an editor"));
            if (pictured) rounds.picture(form, QStringLiteral("stopped-%1").arg(way));
        }
        if (!form.isHidden()) rounds.closeUnsaved(form);
    });
    if (!reached) return RoundEnd::NotReached;
    held = held && asked && answered && required.contains(QStringLiteral("擬制世帯")) &&
           rounds.strayBoxes() == 0;
    if (!held) rounds.pictureOfFailure(nullptr);
    std::printf(
        "%s: frmSetai with 34 typed into 抽出番号, closed by the window manager with %s active, "
        "answered はい; %s %s; %s\n",
        held ? "ok" : "FAILED", otherProgram ? "another program" : "the form",
        required.isEmpty() ? "no box for a required item" : qPrintable(required),
        answered ? "answered with the keyboard" : "NOT answered", qPrintable(outcome));
    std::fflush(stdout);
    return held ? RoundEnd::Held : RoundEnd::Failed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_window_close");
    if (!rounds.started()) return 1;
    const int count = std::atoi(argv[3]);
    const std::string household = test::sampleHousehold(QString::fromLocal8Bit(argv[1]));
    for (const Form& kind : kForms) {
        int round = 0;
        rounds.onForm(kind.form, [&](QWidget& work, bool) {
            const int n = round++;
            // Rounds in pairs, the form active then another program; every
            // other pair with the store held.
            const Answer answer = (n / 2) % 2 == 1 ? Answer::YesWhileTheStoreIsHeld
                                  : kind.makeStorable != nullptr || round == count ? Answer::Yes
                                                                                   : Answer::No;
            return closeTypedForm(rounds, work, kind, household, n % 2 == 1, answer, n < 3);
        });
    }
    int round = 0;
    rounds.onForm(kForms[0].form, [&](QWidget& work, bool) {
        const int n = round++;
        return stopAtARequiredItem(rounds, work, n % 2 == 1, n < 2);
    });
    return rounds.finish("closes lost the typing, or the cursor or the typed cell after a stop");
}
