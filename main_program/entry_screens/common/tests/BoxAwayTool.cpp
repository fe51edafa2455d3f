// The waiting notice of a store another program holds comes up where the
// keyboard is: under Xvfb with openbox, new household forms are opened
// round after round from 作業区分's 新　規, made whole enough to be stored,
// an income typed into the householder's row and Return; with the store's
// lock held by the tool (as another copy of the program holds it while it
// writes), 戻る is clicked and the question whether to store answered はい.
// Another program (a bare X window of the tool's own) is on the screen.
// The rounds go through three ways in turn:
// - the clerk goes to the other program before はい: the notice comes up
//   over its form without the keyboard and marks its taskbar entry; the
//   other program keeps the keyboard, Return, Space, Escape, n and y typed
//   on the keyboard all reach it, and the notice stays up;
// - the program active: the notice comes up over its form with the
//   keyboard;
// - the program active, every window of it minimised, the notice first (as
//   a "minimise all" does), then brought back from the form's taskbar
//   entry: the notice is in front of the form, with the keyboard.
// Then the store is let go: the notice goes by itself and the form is
// stored with the income typed; where the clerk is in the other program,
// it keeps the keyboard, keys typed reaching it, until the clerk comes
// back to 作業区分.
// entry_box_away <BIN folder> <picture folder> <rounds>
// Prints each round and the failures counted, with a picture of the
// screen with the notice up in the first round of each way, and after
// each failed round; exits 1 when a round failed.
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "AnotherXClient.h"
#include "EntryRounds.h"
#include "StoredForms.h"
#include "WindowManagerRequests.h"
#include "XActivation.h"
#include "XKeyboard.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "ostrand/DataStoreWrappers.h"
#include "platform/FileLock.h"
#include "ui/WindowManagerMessage.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

// How long the other program is watched for losing the keyboard: far
// beyond the moment a window coming up would take it.
constexpr int kWatchedMs = 1500;

// The keys a clerk types into the other program: Return, Space, Escape, n
// and y, each of which would answer a box of the program.
constexpr xcb_keysym_t kTyped[] = {0xff0d, ' ', 0xff1b, 'n', 'y'};

enum class Way { Elsewhere, Active, PutAside };

struct Round {
    const char* what;
    Way way;
    const char* picture;
};
const Round kRounds[] = {
    {"the clerk in another program", Way::Elsewhere, "elsewhere"},
    {"the program active", Way::Active, "active"},
    {"the program put aside and brought back", Way::PutAside, "brought-back"},
};

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The window at the top of the X server's tree that holds `window`: its
// frame under a window manager.
xcb_window_t frameOf(xcb_connection_t* connection, xcb_window_t window) {
    for (;;) {
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
        window = tree->parent;
    }
}

// `upper` lies in front of `lower` on the screen.
bool inFrontOf(const QWidget& upper, const QWidget& lower) {
    xcb_connection_t* connection = ui::xConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree) return false;
    const xcb_window_t upperFrame = frameOf(connection, static_cast<xcb_window_t>(upper.winId()));
    const xcb_window_t lowerFrame = frameOf(connection, static_cast<xcb_window_t>(lower.winId()));
    // Bottom first.
    const xcb_window_t* stack = xcb_query_tree_children(tree.get());
    const auto end = stack + xcb_query_tree_children_length(tree.get());
    const auto upperAt = std::find(stack, end, upperFrame);
    const auto lowerAt = std::find(stack, end, lowerFrame);
    return upperAt != end && lowerAt != end && upperAt > lowerAt;
}

// The program's windows on the screen, `first` first.
QList<QWidget*> windowsOfTheProgram(QWidget& first) {
    QList<QWidget*> windows{&first};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &first && window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            windows.append(window);
    return windows;
}

class NoticeRounds {
  public:
    NoticeRounds(test::EntryRounds& rounds, test::XKeyboard& keyboard, std::string household)
        : rounds_(rounds), keyboard_(keyboard), household_(std::move(household)) {}

    bool started() const { return keyboard_.ready() && other_.shown() && !household_.empty(); }

    // One round, the `n`th; not reached when the form, the question or
    // the other program's keyboard did not come as a clerk sees them.
    RoundEnd run(QWidget& work, const Round& round, int n, bool pictured) {
        const QString income = QString::number(3000000 + n);
        bool reached = false;
        bool held = false;
        QString outcome = QStringLiteral("no notice");
        test::onNewForm(work, "frmSetai", [&](QWidget& form) {
            reached = test::comesUp(form);
            takeRecordLine("2", household_);
            auto& screen = static_cast<household::frmSetai&>(form);
            screen.DispData();
            // The householder's income.
            test::clickCell(screen.ssSetai(5), 12, 1);
            for (const QChar digit : income)
                test::typeKeys({static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue())});
            test::typeKeys({Qt::Key_Return});
            platform::FileLock otherCopy;
            reached = reached && otherCopy.acquire(test::currentStore());
            QTimer noticeWatch;
            test::onWaitingNotice(noticeWatch, [&](QMessageBox& notice) {
                held = onTheNotice(round, form, notice, pictured, outcome);
                otherCopy.release();
            });
            const bool asked = rounds_.answerBox(
                [&form] { QTest::mouseClick(test::button(form, "cmdCancel"), Qt::LeftButton); },
                [&](QMessageBox& box) {
                    // The clerk goes to the other program at once.
                    if (round.way == Way::Elsewhere) reached = reached && other_.takeKeyboard();
                    QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                });
            reached = reached && asked;
            otherCopy.release();
            if (!form.isHidden()) {
                held = false;
                outcome += QStringLiteral("; the form NOT closed");
                test::askWindowManagerToActivate(form);
                rounds_.closeUnsaved(form);
            }
        });
        if (held && round.way == Way::Elsewhere &&
            !other_.keepsTheKeyboardAndHears(keyboard_, kTyped, kWatchedMs)) {
            held = false;
            outcome +=
                QStringLiteral("; once stored, the keyboard NOT left with the other program");
        }
        // The clerk comes back to 作業区分.
        test::askWindowManagerToActivate(work);
        const QString stored =
            test::fieldText(test::lastStoredLine(),
                            rec::inLine(rec::household::personField(0, rec::household::kD08)));
        if (stored != income) {
            held = false;
            outcome += QStringLiteral("; the income stored \"%1\"").arg(stored);
        }
        held = held && rounds_.strayBoxes() == 0;
        if (reached && !held) rounds_.pictureOfFailure(nullptr);
        std::printf("%s: %s: %s\n",
                    !reached ? "not reached"
                    : held   ? "ok"
                             : "FAILED",
                    round.what, qPrintable(outcome));
        std::fflush(stdout);
        if (!reached) return RoundEnd::NotReached;
        return held ? RoundEnd::Held : RoundEnd::Failed;
    }

  private:
    // What the round checks once the notice is up; true when it held.
    // `outcome` tells what was seen.
    bool onTheNotice(const Round& round, QWidget& form, QMessageBox& notice, bool pictured,
                     QString& outcome) {
        if (pictured) rounds_.pictureOfScreen(QString::fromLatin1(round.picture));
        const bool held = keyboardWhereItBelongs(round, form, notice, outcome);
        if (held && notice.parentWidget() != &form) {
            outcome = QStringLiteral("the notice NOT over its form");
            return false;
        }
        return held;
    }

    bool keyboardWhereItBelongs(const Round& round, QWidget& form, QMessageBox& notice,
                                QString& outcome) {
        switch (round.way) {
            case Way::Elsewhere:
                if (!other_.keepsTheKeyboardAndHears(keyboard_, kTyped, kWatchedMs)) {
                    outcome = QStringLiteral(
                        "the notice TOOK the keyboard from the other program, "
                        "or keys typed there did not reach it");
                    return false;
                }
                if (!notice.isVisible()) {
                    outcome = QStringLiteral("the notice ANSWERED by keys typed elsewhere");
                    return false;
                }
                if (!QTest::qWaitFor([&notice] { return test::asksForAttention(notice); },
                                     test::kActiveLimitMs)) {
                    outcome = QStringLiteral("the notice asked NOT for attention");
                    return false;
                }
                outcome = QStringLiteral(
                    "the notice came up over its form and asked for attention, the keyboard "
                    "left with the other program, every key typed reaching it; stored once the "
                    "store was free, the keyboard still there");
                return true;
            case Way::Active:
                if (!test::becomesActive(notice)) {
                    outcome = QStringLiteral("the notice NOT with the keyboard");
                    return false;
                }
                outcome = QStringLiteral("the notice came up over its form with the keyboard");
                return true;
            case Way::PutAside:
                return putAsideAndBack(form, notice, outcome);
        }
        return false;
    }

    bool putAsideAndBack(QWidget& form, QMessageBox& notice, QString& outcome) {
        if (!test::becomesActive(notice)) {
            outcome = QStringLiteral("the notice NOT with the keyboard");
            return false;
        }
        const QList<QWidget*> windows = windowsOfTheProgram(notice);
        for (QWidget* window : windows) test::askWindowManagerToMinimise(*window);
        if (!QTest::qWaitFor(
                [&windows] {
                    return std::none_of(windows.cbegin(), windows.cend(),
                                        [](const QWidget* w) { return test::viewable(*w); });
                },
                test::kActiveLimitMs)) {
            outcome = QStringLiteral("the program NOT minimised whole");
            return false;
        }
        test::askWindowManagerToActivate(form);
        if (!QTest::qWaitFor(
                [&] {
                    return test::viewable(notice) && test::viewable(form) &&
                           test::hasTheKeyboard(notice) && inFrontOf(notice, form);
                },
                test::kActiveLimitMs)) {
            outcome = test::viewable(notice) && !inFrontOf(notice, form)
                          ? QStringLiteral("brought back, the notice UNDER its form")
                          : QStringLiteral("brought back, the notice NOT up with the keyboard");
            return false;
        }
        outcome = QStringLiteral("brought back, the notice in front of its form with the keyboard");
        return true;
    }

    test::EntryRounds& rounds_;
    test::XKeyboard& keyboard_;
    const std::string household_;
    test::AnotherXClient other_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_box_away");
    if (!rounds.started()) return 1;
    test::XKeyboard keyboard;
    NoticeRounds notices(rounds, keyboard, test::sampleHousehold(QString::fromLocal8Bit(argv[1])));
    if (!notices.started()) {
        std::printf(
            "no keyboard of the X server's XTEST, no other program's window or no sample\n");
        return 1;
    }
    int n = 0;
    rounds.onForm({"optList1", "frmSetai"}, [&](QWidget& work, bool) {
        const Round& round = kRounds[n % std::size(kRounds)];
        const bool pictured = n < static_cast<int>(std::size(kRounds));
        return notices.run(work, round, n++, pictured);
    });
    return rounds.finish("notices that came up where the keyboard was not");
}
