// The question whether to store a form, minimised through the window
// manager, never stays out of sight while its form stays on the screen,
// never takes the keyboard from another program, and leaves the program
// aside where the window manager put the whole program aside: under Xvfb
// with openbox, each entry form the menu offers is opened round after
// round from 作業区分's 新　規, 12 and Return typed where it opens with the
// cursor, and 戻る clicked, with another program (a bare X window of the
// tool's own) on the screen. The question comes up over its form, with the
// keyboard, or while the other program has the keyboard: the other keeps
// it then, y typed on the keyboard reaching it and answering nothing.
// Openbox minimises a question with every window it was opened from. Once
// the question is up, with the keyboard (the clerk having clicked one that
// came up without it) or the other program having it, the window manager
// is asked to minimise it (WM_CHANGE_STATE, as xdotool does), to hide it
// (_NET_WM_STATE_HIDDEN, as wmctrl does), or to minimise every window of
// the program, the question first, as a "minimise all" does; a form's
// rounds go through these kinds in turn. Then:
// - the program stays minimised whole; brought back from its form's
//   taskbar entry, the question is in front with the keyboard;
// - where the other program had the keyboard it keeps it meanwhile, and y
//   typed on the keyboard reaches it and answers nothing.
// Each round ends with the question having the keyboard and n typed on the
// keyboard answering いいえ, the form closing unstored.
// entry_box_minimise <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with a picture of the
// screen once the program is aside in the first form's rounds, and after
// each failed round; exits 1 when a round failed.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "AnotherXClient.h"
#include "EntryRounds.h"
#include "WindowManagerRequests.h"
#include "XActivation.h"
#include "XKeyboard.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

const test::EntryForm kForms[] = {{"optList1", "frmSetai"}, {"optList2", "frmKumiHyo"}};

// How long the program put aside is watched for a window of it coming back
// by itself.
constexpr int kAsideWatchMs = 1500;

constexpr xcb_keysym_t kY = 'y';
constexpr xcb_keysym_t kN = 'n';

enum class Minimise { Question, HideQuestion, EveryWindow };

struct Round {
    const char* what;
    // The question came up while the other program had the keyboard.
    bool cameUpAway;
    // The question has the keyboard as it is minimised; else the other
    // program has.
    bool clerkOnIt;
    Minimise minimise;
};
const Round kRounds[] = {
    {"over its form, minimised while another program has the keyboard", false, false,
     Minimise::Question},
    {"over its form, hidden while another program has the keyboard", false, false,
     Minimise::HideQuestion},
    {"over its form, the program minimised whole while it has the keyboard", false, true,
     Minimise::EveryWindow},
    {"come up away, clicked and minimised while it has the keyboard", true, true,
     Minimise::Question},
    {"come up away, hidden while another program has the keyboard", true, false,
     Minimise::HideQuestion},
    {"come up away, the program minimised whole while another program has the keyboard", true,
     false, Minimise::EveryWindow},
};

// The program's windows on the screen, `first` first.
QList<QWidget*> windowsOfTheProgram(QWidget& first) {
    QList<QWidget*> windows{&first};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &first && window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            windows.append(window);
    return windows;
}

bool noneViewable(const QList<QWidget*>& windows) {
    return std::none_of(windows.cbegin(), windows.cend(),
                        [](const QWidget* window) { return test::viewable(*window); });
}

bool askToMinimise(Minimise minimise, QWidget& question) {
    switch (minimise) {
        case Minimise::Question:
            return test::askWindowManagerToMinimise(question);
        case Minimise::HideQuestion:
            return test::askWindowManagerToHide(question);
        case Minimise::EveryWindow:
            for (QWidget* window : windowsOfTheProgram(question))
                if (!test::askWindowManagerToMinimise(*window)) return false;
            return true;
    }
    return false;
}

// The clerk brings `window` back from its taskbar entry where it is not on
// the screen.
void bringBack(QWidget& window) {
    if (!test::viewable(window) && test::askWindowManagerToActivate(window) &&
        !QTest::qWaitFor([&window] { return test::viewable(window); }, test::kActiveLimitMs))
        std::printf("%s was not brought back\n", qPrintable(window.objectName()));
}

class QuestionMinimised {
  public:
    QuestionMinimised(test::EntryRounds& rounds, test::XKeyboard& keyboard)
        : rounds_(rounds), keyboard_(keyboard) {}

    bool started() const { return keyboard_.ready() && other_.shown(); }

    // One round, with a picture of the screen named `picture`, if any,
    // once the program is aside; not reached when the
    // form, the question or the other program's keyboard did not come as a
    // clerk sees them.
    RoundEnd run(QWidget& work, const test::EntryForm& kind, const Round& round,
                 const QString& picture) {
        bool reached = false;
        QString question;
        const char* outcome = "not minimised";
        bool held = false;
        test::onNewForm(work, kind.screen, [&](QWidget& form) {
            reached = test::comesUp(form);
            test::typeKeys({Qt::Key_1, Qt::Key_2, Qt::Key_Return});
            reached = reached && (!round.cameUpAway || other_.takeKeyboard());
            const bool asked = rounds_.answerBox(
                [&form] { QTest::mouseClick(test::button(form, "cmdCancel"), Qt::LeftButton); },
                [&](QMessageBox& box) {
                    question = box.text();
                    const bool leftTheKeyboard =
                        !round.cameUpAway || keysReachTheOther(box, outcome);
                    if (round.cameUpAway && round.clerkOnIt)
                        // The clerk clicks it.
                        reached = reached &&
                                  (!leftTheKeyboard || (test::askWindowManagerToActivate(box) &&
                                                        test::becomesActive(box)));
                    else if (!round.clerkOnIt)
                        reached = reached && other_.takeKeyboard();
                    reached = reached && askToMinimise(round.minimise, box);
                    if (reached && leftTheKeyboard) held = play(round, form, box, picture, outcome);
                    if (box.isVisible()) box.button(QMessageBox::No)->click();
                },
                round.cameUpAway);
            reached = reached && asked && question.contains(QStringLiteral("変更箇所"));
            // A round that went wrong leaves the program as the clerk would.
            const bool closed =
                QTest::qWaitFor([&form] { return form.isHidden(); }, test::kActiveLimitMs);
            held = held && closed;
            if (!closed) {
                bringBack(form);
                rounds_.closeUnsaved(form);
            }
        });
        bringBack(work);
        held = held && rounds_.strayBoxes() == 0;
        if (reached && !held) rounds_.pictureOfFailure(nullptr);
        std::printf("%s: %s: %s: %s\n",
                    !reached ? "not reached"
                    : held   ? "ok"
                             : "FAILED",
                    kind.screen, round.what, outcome);
        std::fflush(stdout);
        if (!reached) return RoundEnd::NotReached;
        return held ? RoundEnd::Held : RoundEnd::Failed;
    }

  private:
    // What follows the minimise; true when it held. `outcome` tells what
    // was seen.
    bool play(const Round& round, QWidget& form, QMessageBox& box, const QString& picture,
              const char*& outcome) {
        const QList<QWidget*> windows = windowsOfTheProgram(box);
        if (!QTest::qWaitFor([&windows] { return noneViewable(windows); }, test::kActiveLimitMs)) {
            outcome = "the program NOT minimised whole";
            return false;
        }
        if (QTest::qWaitFor([&windows] { return !noneViewable(windows); }, kAsideWatchMs)) {
            outcome = "a window of the program came back by itself";
            return false;
        }
        if (!picture.isEmpty()) rounds_.pictureOfScreen(picture);
        if (!round.clerkOnIt && !keysReachTheOther(box, outcome)) return false;
        // The clerk brings the program back from its form's taskbar entry.
        test::askWindowManagerToActivate(form);
        if (!QTest::qWaitFor([&] { return test::viewable(box) && test::hasTheKeyboard(box); },
                             test::kActiveLimitMs)) {
            outcome = "brought back, the question NOT in front with the keyboard";
            return false;
        }
        keyboard_.type(kN);
        if (!QTest::qWaitFor([&box] { return box.isHidden(); }, test::kActiveLimitMs) ||
            box.clickedButton() != box.button(QMessageBox::No)) {
            outcome = "n did NOT answer いいえ";
            return false;
        }
        outcome = round.cameUpAway
                      ? "came up leaving the keyboard to the other program; stayed aside, brought "
                        "back with the question in front; いいえ"
                      : "stayed aside, brought back with the question in front; いいえ";
        return true;
    }

    // The other program keeps the keyboard, y typed on the keyboard reaching
    // it and answering nothing; `outcome` tells what was seen else.
    bool keysReachTheOther(const QMessageBox& box, const char*& outcome) {
        if (QTest::qWaitFor([this] { return !other_.hasKeyboard(); }, kAsideWatchMs)) {
            outcome = "the keyboard TAKEN from the other program";
            return false;
        }
        const int before = other_.keysPressed();
        if (!keyboard_.type(kY) ||
            !QTest::qWaitFor([&] { return other_.keysPressed() > before; }, test::kActiveLimitMs) ||
            !box.isVisible()) {
            outcome = "y typed into the other program did NOT reach it alone";
            return false;
        }
        return true;
    }

    test::EntryRounds& rounds_;
    test::XKeyboard& keyboard_;
    test::AnotherXClient other_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_box_minimise");
    if (!rounds.started()) return 1;
    test::XKeyboard keyboard;
    QuestionMinimised minimised(rounds, keyboard);
    if (!minimised.started()) {
        std::printf("no keyboard of the X server's XTEST or no other program's window\n");
        return 1;
    }
    for (const test::EntryForm& kind : kForms) {
        size_t round = 0;
        rounds.onForm(kind, [&](QWidget& work, bool) {
            // A picture of the first form's first round of each kind.
            const QString picture = &kind == kForms && round < std::size(kRounds)
                                        ? QStringLiteral("round-%1").arg(round + 1)
                                        : QString();
            return minimised.run(work, kind, kRounds[round++ % std::size(kRounds)], picture);
        });
    }
    return rounds.finish("questions minimised that failed");
}
