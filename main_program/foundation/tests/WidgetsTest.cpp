#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "ModalWatchdog.h"
#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"
#include "ui/LogViewer.h"
#include "ui/MessageBoxUi.h"
#include "ui/ModalScreen.h"
#include "ui/ModalWindowsInSight.h"
#include "ui/QtText.h"
#include "ui/WaitCursor.h"

namespace ostrand::ui {
namespace {

using testsupport::sj;

class WidgetsTest : public ::testing::Test {
  protected:
    WidgetsTest() {
        resetState();
        msgbox::clearJournal();
    }
    // A test that presents boxes leaves the seam as it found it.
    ~WidgetsTest() override {
        msgbox::setHeadless(true);
        msgbox::setPresenter(nullptr);
        msgbox::setBeeper(nullptr);
    }
};

TEST_F(WidgetsTest, MessageBoxesTakeIconButtonsAndLinesFromTheStyle) {
    using Buttons = std::vector<std::pair<QMessageBox::StandardButton, QString>>;
    const QString yes = QStringLiteral("はい(&Y)");
    const QString no = QStringLiteral("いいえ(&N)");
    const QString ok = QStringLiteral("OK");
    struct Case {
        int32_t style;
        QMessageBox::Icon icon;
        Buttons buttons;  // the first one is the default
    };
    const Case cases[] = {
        {36, QMessageBox::Question, {{QMessageBox::Yes, yes}, {QMessageBox::No, no}}},
        {35,
         QMessageBox::Question,
         {{QMessageBox::Yes, yes},
          {QMessageBox::No, no},
          {QMessageBox::Cancel, QStringLiteral("キャンセル")}}},
        {48, QMessageBox::Warning, {{QMessageBox::Ok, ok}}},
        {16, QMessageBox::Critical, {{QMessageBox::Ok, ok}}},
        {64, QMessageBox::Information, {{QMessageBox::Ok, ok}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto box = buildMessageBox({sj(u8"題"), sj(u8"一行目\r二行目\r\n三行目"), c.style});
        EXPECT_EQ(box->icon(), c.icon);
        QMessageBox::StandardButtons shown;
        for (const auto& [button, text] : c.buttons) {
            shown |= button;
            ASSERT_NE(box->button(button), nullptr);
            EXPECT_EQ(box->button(button)->text(), text);
        }
        EXPECT_EQ(box->standardButtons(), shown);
        if (c.buttons.size() > 1) {
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(c.buttons.front().first));
        }
        EXPECT_EQ(box->windowTitle(), QStringLiteral("題"));
        EXPECT_EQ(box->text(), QStringLiteral("一行目\n二行目\n三行目"));
    }
    // A byte that is no code page 932 character loses itself only.
    const auto broken = buildMessageBox({sj(u8"題"), "\xFD" + sj(u8"ファイル表.txt") + "\x81", 48});
    EXPECT_EQ(broken->text(), QStringLiteral("\uFFFDファイル表.txt\uFFFD"));
    EXPECT_EQ(answerOf(QMessageBox::Yes), 6);
    EXPECT_EQ(answerOf(QMessageBox::No), 7);
    EXPECT_EQ(answerOf(QMessageBox::Ok), 1);
}

// While `actor` runs, `act` runs once on the program's box as soon as it
// has come up.
void actOnceOnTheBox(QTimer& actor, std::function<void(QMessageBox&)> act) {
    QObject::connect(&actor, &QTimer::timeout, [&actor, act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        actor.stop();
        act(*box);
    });
    actor.start(10);
}

TEST_F(WidgetsTest, PresentedBoxReturnsTheButtonPressedByMouseOrKey) {
    installMessageBoxPresenter();
    msgbox::setHeadless(false);
    struct Case {
        int32_t style;
        int key;  // 0: a click on "No"
        int32_t answer;
    };
    const Case cases[] = {
        {36, 0, msgbox::AnswerNo},
        {36, Qt::Key_Y, msgbox::AnswerYes},  // the mnemonic letters, without Alt
        {36, Qt::Key_N, msgbox::AnswerNo},
        {36, Qt::Key_Return, msgbox::AnswerYes},
        {35, Qt::Key_Escape, msgbox::AnswerCancel},
        {48, Qt::Key_Escape, msgbox::AnswerOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.key);
        msgbox::clearJournal();
        QTimer actor;
        actOnceOnTheBox(actor, [&](QMessageBox& box) {
            if (c.key == 0)
                box.button(QMessageBox::No)->click();
            else
                QTest::keyClick(&box, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(msgbox::show(sj(u8"題"), sj(u8"続けますか？"), c.style), c.answer);
        ASSERT_EQ(msgbox::journal().size(), 1u);
        EXPECT_EQ(msgbox::journal()[0].answer, c.answer);
    }
}

// A question with はい and いいえ only is answered by one of them: Esc and
// every close leave it up. A box with a cancel button, or OK alone, takes
// either for that button.
TEST_F(WidgetsTest, OnlyABoxWithACancellingButtonIsAnsweredByEscOrItsClose) {
    installMessageBoxPresenter();
    msgbox::setHeadless(false);
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> act;
    } ways[] = {
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        // Alt+F4, or the title bar's close on a window manager's frame.
        {"the window system's close", [](QMessageBox& box) { box.windowHandle()->close(); }},
        {"QWidget::close()", [](QMessageBox& box) { box.close(); }},
    };
    const struct {
        int32_t style;
        int32_t answer;  // AnswerNone: the box stays
        bool closeOffered;
    } boxes[] = {
        {36, msgbox::AnswerNone, false},
        {35, msgbox::AnswerCancel, true},
        {48, msgbox::AnswerOk, true},
    };
    for (const auto& b : boxes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << b.style << " " << way.what);
            msgbox::clearJournal();
            // A box that stays is then answered はい by a click.
            bool acted = false;
            bool stayed = false;
            QTimer actor;
            actOnceOnTheBox(actor, [&](QMessageBox& box) {
                acted = true;
                EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowCloseButtonHint), b.closeOffered);
                EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowTitleHint));
                way.act(box);
                QCoreApplication::processEvents();
                stayed = box.isVisible();
                if (QAbstractButton* yes = box.button(QMessageBox::Yes); stayed && yes)
                    QTest::mouseClick(yes, Qt::LeftButton);
            });
            const int32_t answer = msgbox::show(sj(u8"題"), sj(u8"登録しますか？"), b.style);
            EXPECT_TRUE(acted);
            EXPECT_EQ(stayed, b.answer == msgbox::AnswerNone);
            EXPECT_EQ(answer, b.answer == msgbox::AnswerNone ? msgbox::AnswerYes : b.answer);
        }
    }
}

// While `actor` runs, `act` runs once on the program's modal window as soon
// as it has come up.
void actOnceOnTheModalWindow(QTimer& actor, std::function<void(QWidget&)> act) {
    QObject::connect(&actor, &QTimer::timeout, [&actor, act = std::move(act)] {
        QWidget* shown = QApplication::activeModalWidget();
        if (shown == nullptr || !shown->isVisible()) return;
        actor.stop();
        act(*shown);
    });
    actor.start(10);
}

// Ways a modal window is minimised: its title bar's button, its menu or
// keys, or a taskbar; or the program.
const struct {
    const char* what;
    void (*minimise)(QWidget&);
} kMinimiseWays[] = {
    {"by the window system", [](QWidget& window) { window.windowHandle()->showMinimized(); }},
    {"by the program", [](QWidget& window) { window.showMinimized(); }},
};

int question() { return msgbox::show(sj(u8"題"), sj(u8"登録しますか？"), 36); }

// The kinds of window that hold the program while they are open.
const struct {
    const char* what;
    int (*bringUp)();  // returns once answered, with the answer
    Qt::Key key;
    int answer;
} kModalWindows[] = {
    {"a question", question, Qt::Key_N, msgbox::AnswerNo},
    {"a question with cancel", [] { return msgbox::show(sj(u8"題"), sj(u8"登録しますか？"), 35); },
     Qt::Key_Escape, msgbox::AnswerCancel},
    {"a notice", [] { return msgbox::show(sj(u8"題"), sj(u8"終了しました。"), 64); },
     Qt::Key_Return, msgbox::AnswerOk},
    {"the waiting notice",
     [] {
         return static_cast<int>(
             msgbox::waitUntil(sj(u8"題"), sj(u8"使用中です。"), [] { return false; }));
     },
     Qt::Key_Escape, 0},
    {"a screen",
     [] {
         ModalScreen screen;
         return screen.showModal();
     },
     Qt::Key_Escape, QDialog::Rejected},
    {"a dialog of Qt's",
     [] {
         QFileDialog dialog;
         return dialog.exec();
     },
     Qt::Key_Escape, QDialog::Rejected},
};

// How long the program is watched for doing what it must not: far beyond
// the moment it would.
constexpr int kWatchedMs = 100;

// The program's main window, active, for modal windows to come up over.
class WidgetsOverAMainWindowTest : public WidgetsTest {
  protected:
    void SetUp() override {
        installMessageBoxPresenter();
        msgbox::setHeadless(false);
        keepModalWindowsInSight();
        main_.resize(400, 300);
        main_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
    }

    // Another program (a window of no widget) takes the keyboard.
    static bool anotherProgramTakesTheKeyboard(QWindow& otherProgram) {
        otherProgram.resize(200, 100);
        otherProgram.show();
        otherProgram.requestActivate();
        return QTest::qWaitFor([&otherProgram] {
            return QGuiApplication::focusWindow() == &otherProgram &&
                   QApplication::activeWindow() == nullptr;
        });
    }

    static bool back(const QWidget& window) {
        return window.isVisible() && !window.isMinimized() &&
               !(window.windowHandle()->windowStates() & Qt::WindowMinimized);
    }

    QWidget main_;
};

// A window that holds the program, minimised while the program has the
// keyboard and the window under it stays on the screen, comes back at once,
// shown, active and answering keys, however it was minimised: a window
// manager may offer to minimise it whatever its title bar asks for, and the
// window under it takes nothing while it is out of sight. No box's title
// bar asks for minimise or maximise.
TEST_F(WidgetsOverAMainWindowTest, AModalWindowMinimisedAloneComesBackActiveAndAnswering) {
    for (const auto& window : kModalWindows) {
        for (const auto& way : kMinimiseWays) {
            SCOPED_TRACE(testing::Message() << window.what << " minimised " << way.what);
            bool cameBack = false;
            QTimer actor;
            actOnceOnTheModalWindow(actor, [&](QWidget& shown) {
                if (qobject_cast<QMessageBox*>(&shown) != nullptr) {
                    const Qt::WindowFlags flags = shown.windowFlags();
                    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
                    EXPECT_FALSE(flags &
                                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                }
                way.minimise(shown);
                cameBack = QTest::qWaitFor(
                    [&shown] { return back(shown) && QApplication::activeWindow() == &shown; });
                EXPECT_TRUE(back(main_));
                if (cameBack)
                    QTest::keyClick(QGuiApplication::focusWindow(), window.key);
                else
                    static_cast<QDialog&>(shown).done(window.answer);
            });
            EXPECT_EQ(window.bringUp(), window.answer);
            EXPECT_TRUE(cameBack);
            msgbox::clearJournal();
        }
    }
}

// Minimised while another program has the keyboard, a window that holds the
// program comes back over its window at once but leaves the keyboard where
// it is: a key typed into the other program answers nothing. The clerk then
// clicks it and answers.
TEST_F(WidgetsOverAMainWindowTest,
       AModalWindowComesBackWithoutTakingTheKeyboardFromAnotherProgram) {
    for (const auto& window : kModalWindows) {
        for (const auto& way : kMinimiseWays) {
            SCOPED_TRACE(testing::Message() << window.what << " minimised " << way.what);
            bool keyboardLeft = false;
            bool cameBack = false;
            bool keyboardTaken = true;
            bool answeredFromElsewhere = true;
            QTimer actor;
            actOnceOnTheModalWindow(actor, [&](QWidget& shown) {
                QWindow otherProgram;
                keyboardLeft = anotherProgramTakesTheKeyboard(otherProgram);
                way.minimise(shown);
                cameBack = QTest::qWaitFor([&shown] { return back(shown); });
                EXPECT_TRUE(back(main_));
                keyboardTaken = QTest::qWaitFor(
                    [&otherProgram] { return QGuiApplication::focusWindow() != &otherProgram; },
                    kWatchedMs);
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Y);
                answeredFromElsewhere =
                    QTest::qWaitFor([&shown] { return !shown.isVisible(); }, kWatchedMs);
                if (answeredFromElsewhere) return;
                shown.activateWindow();
                if (QTest::qWaitForWindowActive(&shown))
                    QTest::keyClick(QGuiApplication::focusWindow(), window.key);
                else
                    static_cast<QDialog&>(shown).done(window.answer);
            });
            window.bringUp();
            EXPECT_TRUE(keyboardLeft);
            EXPECT_TRUE(cameBack);
            EXPECT_FALSE(keyboardTaken);
            EXPECT_FALSE(answeredFromElsewhere);
            msgbox::clearJournal();
        }
    }
}

// The program minimised whole, as a taskbar's minimise or a "minimise all"
// does, stays minimised whatever order its windows went in, a question
// minimised first being brought back over its window in between. Its main
// window brought back and activated from the taskbar, the question is back
// in front of it, with the keyboard.
TEST_F(WidgetsOverAMainWindowTest, TheProgramMinimisedWholeStaysAsideUntilBroughtBack) {
    const auto minimise = [](QWidget& window) { window.windowHandle()->showMinimized(); };
    const struct {
        const char* what;
        std::function<void(QWidget& main, QWidget& question)> minimiseBoth;
    } orders[] = {
        {"the main window first",
         [&](QWidget& main, QWidget& question) {
             minimise(main);
             minimise(question);
         }},
        {"the question first, heard before the main window",
         [&](QWidget& main, QWidget& question) {
             minimise(question);
             EXPECT_TRUE(QTest::qWaitFor([&question] { return back(question); }));
             minimise(main);
         }},
        {"the main window alone", [&](QWidget& main, QWidget&) { minimise(main); }},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        bool aside = false;
        bool cameBackByItself = true;
        bool broughtBack = false;
        QTimer actor;
        actOnceOnTheModalWindow(actor, [&](QWidget& shown) {
            order.minimiseBoth(main_, shown);
            const auto bothMinimised = [&] { return main_.isMinimized() && shown.isMinimized(); };
            aside = QTest::qWaitFor(bothMinimised);
            cameBackByItself = QTest::qWaitFor([&] { return !bothMinimised(); }, kWatchedMs);
            main_.windowHandle()->showNormal();
            main_.windowHandle()->requestActivate();
            broughtBack = QTest::qWaitFor(
                [&shown] { return back(shown) && QApplication::activeWindow() == &shown; });
            EXPECT_TRUE(back(main_));
            if (broughtBack)
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N);
            else
                static_cast<QDialog&>(shown).done(QMessageBox::No);
        });
        EXPECT_EQ(question(), msgbox::AnswerNo);
        EXPECT_TRUE(aside);
        EXPECT_FALSE(cameBackByItself);
        EXPECT_TRUE(broughtBack);
        msgbox::clearJournal();
    }
}

// A window opened from the modal window in front (the log viewer over a
// screen, as after a file is read or a print) keeps the keyboard as the
// window system gives it, as it comes up and once the clerk clicks it after
// the screen had the keyboard: Escape closes it alone, the screen staying.
TEST_F(WidgetsOverAMainWindowTest, AWindowOpenedFromTheScreenInFrontKeepsTheKeyboard) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "check.log", sj(u8"読込不可\r\n"));
    for (const bool clickedAfterTheScreen : {false, true}) {
        SCOPED_TRACE(clickedAfterTheScreen ? "clicked after the screen had the keyboard"
                                           : "as it comes up");
        bool kept = false;
        bool closedAlone = false;
        QTimer actor;
        actOnceOnTheModalWindow(actor, [&](QWidget& screen) {
            const QPointer<LogViewer> viewer = showLogFile((dir / "check.log").string(), &screen);
            ASSERT_NE(viewer, nullptr);
            const auto active = [](const QWidget* window) {
                return [window] { return QApplication::activeWindow() == window; };
            };
            ASSERT_TRUE(QTest::qWaitFor(active(viewer)));
            if (clickedAfterTheScreen) {
                screen.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor(active(&screen)));
                viewer->activateWindow();
                ASSERT_TRUE(QTest::qWaitFor(active(viewer)));
            }
            kept = !QTest::qWaitFor([&] { return !active(viewer)(); }, kWatchedMs);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            closedAlone = QTest::qWaitFor([&] { return viewer.isNull(); }) && screen.isVisible();
            static_cast<QDialog&>(screen).done(QDialog::Rejected);
        });
        ModalScreen screen(&main_);
        screen.showModal();
        EXPECT_TRUE(kept);
        EXPECT_TRUE(closedAlone);
    }
}

// A box comes up over the screen in front: the waiting notice of a store
// that the question's はい waits for, shown once the question is gone; a
// box shown while another program has the keyboard, over the screen, or
// with none over the window that had the keyboard last.
TEST_F(WidgetsOverAMainWindowTest, ABoxComesUpOverTheScreenInFront) {
    // The window the box came up over.
    QWidget* over = nullptr;
    const auto waitingNotice = [&over] {
        msgbox::waitUntil(sj(u8"題"), sj(u8"使用中です。"), [&over] {
            const auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (notice != nullptr) over = notice->parentWidget();
            return notice != nullptr;
        });
    };
    const auto notice = [&over] {
        QTimer actor;
        actOnceOnTheBox(actor, [&over](QMessageBox& box) {
            over = box.parentWidget();
            box.button(QMessageBox::Ok)->click();
        });
        msgbox::show(sj(u8"題"), sj(u8"終了しました。"), msgbox::Information);
    };
    const auto questionThenWaitingNotice = [&waitingNotice] {
        QTimer actor;
        actOnceOnTheBox(actor, [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        EXPECT_EQ(question(), msgbox::AnswerYes);
        waitingNotice();
    };
    const struct {
        const char* what;
        bool overAScreen;
        bool anotherProgram;
        std::function<void()> bringUp;
    } cases[] = {
        {"the waiting notice after the question", true, false, questionThenWaitingNotice},
        {"a notice while another program has the keyboard", true, true, notice},
        {"the waiting notice over the main window while another program has the keyboard", false,
         true, waitingNotice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        over = nullptr;
        QWidget* screenShown = &main_;
        const auto bringUp = [&] {
            QWindow otherProgram;
            EXPECT_TRUE(!c.anotherProgram || anotherProgramTakesTheKeyboard(otherProgram));
            c.bringUp();
        };
        if (c.overAScreen) {
            QTimer actor;
            actOnceOnTheModalWindow(actor, [&](QWidget& screen) {
                screenShown = &screen;
                bringUp();
                static_cast<QDialog&>(screen).done(QDialog::Rejected);
            });
            ModalScreen screen(&main_);
            screen.showModal();
        } else {
            bringUp();
        }
        EXPECT_EQ(over, screenShown);
        main_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
        msgbox::clearJournal();
    }
}

// A screen that closes by itself while the clerk is in another program (a
// form once the store it waited for is free) leaves the keyboard there.
TEST_F(WidgetsOverAMainWindowTest, AScreenClosingWhileAnotherProgramHasTheKeyboardLeavesItThere) {
    QWindow otherProgram;
    bool keyboardLeft = false;
    QTimer actor;
    actOnceOnTheModalWindow(actor, [&](QWidget& screen) {
        keyboardLeft = anotherProgramTakesTheKeyboard(otherProgram);
        static_cast<QDialog&>(screen).done(QDialog::Accepted);
    });
    ModalScreen screen(&main_);
    screen.showModal();
    EXPECT_TRUE(keyboardLeft);
    EXPECT_FALSE(QTest::qWaitFor(
        [&otherProgram] { return QGuiApplication::focusWindow() != &otherProgram; }, kWatchedMs));
}

TEST_F(WidgetsTest, TextThatCodePage932CannotHoldIsRefusedNeverReplaced) {
    std::string out = "kept";
    EXPECT_TRUE(takeCp932(QStringLiteral("髙橋①ｱ―～"), QStringLiteral("氏名"), out));
    EXPECT_EQ(out, sj(u8"髙橋①ｱ―～"));
    EXPECT_TRUE(msgbox::journal().empty());

    out = "kept";
    EXPECT_FALSE(takeCp932(QString::fromUtf8(u8"A😀B"), QStringLiteral("氏名"), out));
    EXPECT_EQ(out, "kept");
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_EQ(msgbox::journal()[0].text,
              sj(u8"氏名に使えない文字（U+"
                 u8"1F600）が含まれています。\rシフトJISで表せる文字に直してください。"));
    EXPECT_EQ(msgbox::journal()[0].title, sj(u8"ケルナ　報告システム"));
    EXPECT_EQ(firstUnencodable(QStringLiteral("表\u00e9")), QStringLiteral("\u00e9"));
    EXPECT_FALSE(decodeCp932("\x81"));
}

class FailingScreen : public ModalScreen {
  protected:
    bool firstDisplay() override { return false; }
};

class GoodScreen : public ModalScreen {
  protected:
    bool firstDisplay() override {
        QTimer::singleShot(0, this, &QDialog::accept);
        return true;
    }
};

TEST_F(WidgetsTest, AScreenWhoseFirstDisplayFailsClosesRightAfterItIsShown) {
    FailingScreen failing;
    EXPECT_EQ(failing.showModal(), QDialog::Rejected);
    EXPECT_FALSE(failing.firstDisplayOk());
    EXPECT_FALSE(failing.isVisible());
    GoodScreen good;
    EXPECT_EQ(good.showModal(), QDialog::Accepted);
    EXPECT_TRUE(good.firstDisplayOk());
}

// A screen that, once up, shows a box and closes as soon as it is
// answered, as a screen does once its work is done; or, with `hidesOpener`,
// first hides the window it was opened from.
class ScreenClosingAfterABox : public ModalScreen {
  public:
    ScreenClosingAfterABox(QWidget* opener, bool hidesOpener)
        : ModalScreen(opener), hidesOpener_(hidesOpener) {}

  protected:
    bool firstDisplay() override {
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            msgbox::show(sj(u8"題"), sj(u8"終了しました。"), msgbox::Information);
            if (hidesOpener_) parentWidget()->hide();
            accept();
        });
        return true;
    }

  private:
    bool hidesOpener_;
};

TEST_F(WidgetsTest, AClosedScreenGivesTheKeyboardBackToTheWindowItWasOpenedFrom) {
    installMessageBoxPresenter();
    msgbox::setHeadless(false);
    // The box answered by a click once it is up and active.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        box->activateWindow();
        if (QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    answerer.start(10);
    for (const bool hidesOpener : {false, true}) {
        SCOPED_TRACE(hidesOpener ? "the opener hidden meanwhile" : "the opener up");
        QWidget opener;
        new QPushButton(QStringLiteral("first"), &opener);
        auto* second = new QPushButton(QStringLiteral("second"), &opener);
        second->move(0, 40);
        opener.show();
        opener.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }));
        second->setFocus();
        ScreenClosingAfterABox screen(&opener, hidesOpener);
        EXPECT_EQ(screen.showModal(), QDialog::Accepted);
        ASSERT_EQ(msgbox::journal().size(), 1u);
        msgbox::clearJournal();
        if (hidesOpener) {
            // Nothing is brought back that was gone.
            EXPECT_FALSE(opener.isVisible());
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &opener; }));
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}

TEST_F(WidgetsTest, AModalWindowNobodyClosesFailsItsTestInsteadOfHangingIt) {
    test::watchModalWindows(std::chrono::milliseconds(100));
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog forgotten;
            forgotten.setObjectName(QStringLiteral("forgotten"));
            forgotten.exec();
        },
        "\"forgotten\" left open");
    test::watchModalWindows();
}

TEST_F(WidgetsTest, LogViewerShowsCodePage932ReadOnly) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "a.log", sj(u8"受付 表示\r\n") + "\x81\r\n" + sj(u8"終了\r\n"));
    LogViewer* viewer = showLogFile((dir / "a.log").string());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->text(),
              QStringLiteral("受付 表示\n（この行は読めない文字を含みます）\n終了\n"));
    auto* edit = viewer->findChild<QPlainTextEdit*>(QStringLiteral("txtLog"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    viewer->close();
    EXPECT_EQ(showLogFile((dir / "missing.log").string()), nullptr);
}

TEST_F(WidgetsTest, WaitCursorIsSetAndResetNotCounted) {
    setWaitCursor(true);
    setWaitCursor(true);
    EXPECT_TRUE(waitCursorShown());
    setWaitCursor(false);
    EXPECT_FALSE(waitCursorShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor busy;
        EXPECT_TRUE(waitCursorShown());
    }
    EXPECT_FALSE(waitCursorShown());
}

}  // namespace
}  // namespace ostrand::ui
