// Where the keyboard goes as a print's windows come up, under Xvfb with
// openbox, with another program on the screen (a bare X window of the
// test's own connection) and keys typed on the X server's keyboard:
// - the print system's box (no print system answers) and the printer
//   dialog come up without taking the keyboard while the other program has
//   it: every key typed there reaches it, nothing of the print is
//   answered, and the taskbar entry is marked; once the clerk comes back
//   to the window the print started from, the box or the dialog has the
//   keyboard and answers keys: Return answers the box, whose dialog then
//   comes with the keyboard, and Escape closes the dialog;
// - with the program active, the box takes the keyboard as it comes up;
// - a window opened from the screen in front (the log viewer, the print's
//   cancel box) keeps the keyboard as it comes up, once the clerk clicks
//   it after the screen had it, and while the window under the screen
//   hears late of the keyboard coming and going: Escape closes the viewer
//   alone, and Space presses the cancel box's キャンセル, cancelling the
//   print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "AnotherXClient.h"
#include "PrintRunFixture.h"
#include "WindowManagerRequests.h"
#include "XActivation.h"
#include "XKeyboard.h"
#include "ostrand/MessageBoxSeam.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"
#include "testsupport/TempDir.h"
#include "ui/KeyboardElsewhere.h"
#include "ui/LogViewer.h"
#include "ui/MessageBoxUi.h"
#include "ui/ModalScreen.h"
#include "ui/ModalWindowsInSight.h"
#include "ui/WindowManagerMessage.h"

namespace ostrand::test {
namespace {

namespace seam = report_control::seam;

// How long the keyboard is watched for going where it must not: far beyond
// the moment a window coming up would take it.
constexpr int kWatchedMs = 1000;

// The keys a clerk types into the other program: Return, Space and
// Escape, each of which would answer a window of the print.
constexpr xcb_keysym_t kTyped[] = {0xff0d, ' ', 0xff1b};
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kSpace = ' ';

// Runs `act` once on the first modal window of `Window` on the screen
// while this lives; the window is taken down after, so that a test that
// fails ends.
template <typename Window>
class OnModal {
  public:
    explicit OnModal(std::function<void(Window&)> act) {
        QObject::connect(&watch_, &QTimer::timeout, [this, act = std::move(act)] {
            QPointer<Window> window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible() || !window->windowHandle()->isExposed()) return;
            watch_.stop();
            act(*window);
            if (window && window->isVisible()) window->done(QDialog::Rejected);
        });
        watch_.start(20);
    }

  private:
    QTimer watch_;
};

// Nothing answers at the print system's address.
struct NoPrintSystem {
    testsupport::TempDir dir;
    const testsupport::ScopedEnv server{"CUPS_SERVER", (dir.path() / "cups.sock").string()};
    NoPrintSystem() {
        cupsSetServer(nullptr);
        report_control::setPrintSystem(nullptr);
        seam::setScripted(false);
    }
};

class PrintWindowsKeyboardTest : public PrintRunTest {
  protected:
    void SetUp() override {
        PrintRunTest::SetUp();
        if (!keyboard_.ready() || !other_.shown())
            GTEST_SKIP() << "no keyboard of the X server's XTEST or no other program";
        writeList(PrintKind::HouseholdForm, lines({record("A", 1905)}));
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(becomesActive(window_));
        msgbox::setHeadless(false);
    }
    void TearDown() override {
        msgbox::setHeadless(true);
        seam::setScripted(true);
        PrintRunTest::TearDown();
    }

    // A window that came up while the other program had the keyboard: the
    // other keeps it, every key typed reaching it, the window stays up and
    // asks for attention; the clerk then comes back to the window the
    // print started from, and the window has the keyboard.
    ::testing::AssertionResult leftElsewhereThenTakenUp(QDialog& window) {
        if (!other_.keepsTheKeyboardAndHears(keyboard_, kTyped, kWatchedMs))
            return ::testing::AssertionFailure()
                   << "the keyboard taken from the other program, or keys typed there lost";
        if (!window.isVisible())
            return ::testing::AssertionFailure() << "answered by keys typed elsewhere";
        if (!QTest::qWaitFor([&window] { return asksForAttention(window); }, kActiveLimitMs))
            return ::testing::AssertionFailure() << "no attention asked for";
        askWindowManagerToActivate(window_);
        if (!becomesActive(window))
            return ::testing::AssertionFailure() << "the clerk back, no keyboard";
        return ::testing::AssertionSuccess();
    }

    void expectCancelledLog() {
        EXPECT_EQ(testsupport::readFile(printLog()),
                  expectedLog(u8"調査票（世帯票）", 0,
                              sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました")));
    }

    XKeyboard keyboard_;
    AnotherXClient other_;
};

TEST_F(PrintWindowsKeyboardTest, ThePrintSystemsBoxTakesTheKeyboardOnlyFromTheProgram) {
    for (const bool elsewhere : {true, false}) {
        SCOPED_TRACE(elsewhere ? "another program has the keyboard" : "the program active");
        NoPrintSystem none;
        if (elsewhere) {
            ASSERT_TRUE(other_.takeKeyboard());
        }
        ::testing::AssertionResult boxWhereItBelongs = ::testing::AssertionFailure() << "no box";
        bool boxAnswered = false;
        bool dialogWithKeyboard = false;
        bool dialogClosed = false;
        const OnModal<QMessageBox> onBox([&](QMessageBox& box) {
            boxWhereItBelongs = elsewhere ? leftElsewhereThenTakenUp(box)
                                : becomesActive(box)
                                    ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure() << "no keyboard";
            if (!boxWhereItBelongs) return;
            keyboard_.type(kReturn);
            boxAnswered = QTest::qWaitFor([&box] { return box.isHidden(); });
        });
        const OnModal<QPrintDialog> onDialog([&](QPrintDialog& dialog) {
            dialogWithKeyboard = becomesActive(dialog);
            if (!dialogWithKeyboard) return;
            keyboard_.pressEscape();
            dialogClosed = QTest::qWaitFor([&dialog] { return dialog.isHidden(); });
        });
        tz_PrintReport(PrintKind::HouseholdForm, &window_);
        seam::setScripted(true);

        EXPECT_TRUE(boxWhereItBelongs);
        EXPECT_TRUE(boxAnswered);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().front().text.rfind(sj(u8"印刷システムが応答しません。"), 0), 0u);
        EXPECT_TRUE(dialogWithKeyboard);
        EXPECT_TRUE(dialogClosed);
        expectCancelledLog();
        msgbox::clearJournal();
        window_.activateWindow();
        ASSERT_TRUE(becomesActive(window_));
    }
}

TEST_F(PrintWindowsKeyboardTest, ThePrinterDialogLeavesAnotherProgramsKeyboardThere) {
    CupsOnTestScheduler cups;
    ASSERT_TRUE(other_.takeKeyboard());
    ::testing::AssertionResult dialogWhereItBelongs = ::testing::AssertionFailure() << "no dialog";
    bool closed = false;
    const OnModal<QPrintDialog> onDialog([&](QPrintDialog& dialog) {
        dialogWhereItBelongs = leftElsewhereThenTakenUp(dialog);
        if (!dialogWhereItBelongs) return;
        keyboard_.pressEscape();
        closed = QTest::qWaitFor([&dialog] { return dialog.isHidden(); });
    });
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    seam::setScripted(true);

    EXPECT_TRUE(dialogWhereItBelongs);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes().empty()) << boxes().front().text;
    expectCancelledLog();
}

// The X server tells `window` that the keyboard came to it and left it for
// `to`, as the program hears when a window manager's hand-over crosses the
// program's own requests.
void keyboardCameAndWent(const QWidget& window, const QWidget& to) {
    xcb_connection_t* connection = ui::xConnection();
    const auto send = [connection](uint8_t type, const QWidget& into) {
        xcb_focus_in_event_t event{};
        event.response_type = type;
        event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        event.event = static_cast<xcb_window_t>(into.winId());
        event.mode = XCB_NOTIFY_MODE_NORMAL;
        // The X server sends 32 bytes whatever the event.
        char sent[32] = {};
        std::memcpy(sent, &event, sizeof event);
        xcb_send_event(connection, 0, event.event, XCB_EVENT_MASK_NO_EVENT, sent);
    };
    send(XCB_FOCUS_IN, window);
    send(XCB_FOCUS_OUT, window);
    send(XCB_FOCUS_IN, to);
    xcb_flush(connection);
}

// A window opened from the screen in front: as it comes up, clicked by the
// clerk after the screen had the keyboard, or while the window the screen
// stands on hears late of the keyboard coming and going.
enum class Way { AsItComesUp, ClickedAfterTheScreen, HeardLateUnderneath };
const struct {
    const char* what;
    Way way;
} kOpened[] = {{"as it comes up", Way::AsItComesUp},
               {"clicked after the screen had the keyboard", Way::ClickedAfterTheScreen},
               {"the keyboard heard of late underneath", Way::HeardLateUnderneath}};

// Runs `open` on a screen over the window prints start from; `open` returns
// a window opened from the screen, which is then checked to have the
// keyboard and keep it in each way. `typed` on it must then do its work;
// `done` says it did.
void onAWindowOpenedFromAScreen(QWidget& opener, const std::function<QWidget*(QWidget&)>& open,
                                const std::function<void()>& typed,
                                const std::function<bool(QWidget& screen)>& done) {
    for (const auto& way : kOpened) {
        SCOPED_TRACE(way.what);
        bool kept = false;
        bool didItsWork = false;
        ui::ModalScreen screen(&opener);
        QTimer::singleShot(0, &screen, [&] {
            // Opened by the clerk from the screen.
            const QPointer<QWidget> opened = becomesActive(screen) ? open(screen) : nullptr;
            kept = opened && becomesActive(*opened);
            if (kept && way.way == Way::ClickedAfterTheScreen) {
                askWindowManagerToActivate(screen);
                kept = becomesActive(screen) && askWindowManagerToActivate(*opened) &&
                       becomesActive(*opened);
            }
            if (kept && way.way == Way::HeardLateUnderneath) keyboardCameAndWent(opener, *opened);
            kept = kept && !QTest::qWaitFor([&] { return !hasTheKeyboard(*opened); }, kWatchedMs);
            if (kept) typed();
            didItsWork = done(screen);
            delete opened;
            screen.done(QDialog::Rejected);
        });
        screen.showModal();
        EXPECT_TRUE(kept);
        EXPECT_TRUE(didItsWork);
    }
}

TEST_F(PrintWindowsKeyboardTest, TheLogViewerOverAScreenKeepsTheKeyboard) {
    testsupport::writeFile(printLog(), sj(u8"印刷ログ\r\n"));
    QPointer<QWidget> viewer;
    onAWindowOpenedFromAScreen(
        window_,
        [&](QWidget& screen) {
            viewer = ui::showLogFile(printLog().string(), &screen);
            return viewer.data();
        },
        [this] { keyboard_.pressEscape(); },
        [&](QWidget& screen) {
            return QTest::qWaitFor([&] { return viewer.isNull(); }) && screen.isVisible();
        });
}

TEST_F(PrintWindowsKeyboardTest, ThePrintsCancelBoxKeepsTheKeyboard) {
    report_control::ReportControl control;
    std::unique_ptr<report_control::Printer> printer;
    onAWindowOpenedFromAScreen(
        window_,
        [&](QWidget& screen) -> QWidget* {
            printer = control.createPrinter();
            seam::scriptDialog({{Target::Pdf, pdf().string()}});
            if (!printer->showDialog(&screen)) return nullptr;
            // As to a clerk: the box comes with no script.
            seam::setScripted(false);
            printer->setCancelDialog(true);
            printer->openPrinter(&screen);
            seam::setScripted(true);
            auto* cancel = screen.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            return cancel != nullptr ? cancel->window() : nullptr;
        },
        [this] { keyboard_.type(kSpace); },
        [&](QWidget& screen) {
            const bool cancelled =
                QTest::qWaitFor(
                    [&] { return printer->status() == report_control::kPrinterStatusCancel; }) &&
                screen.isVisible();
            printer->closePrinter(false);
            return cancelled;
        });
}

}  // namespace
}  // namespace ostrand::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    ostrand::ui::installMessageBoxPresenter();
    ostrand::ui::keepModalWindowsInSight();
    ostrand::ui::leaveTheKeyboardWhereTheClerkIs();
    report_control::seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
