// Escape pressed on a real keyboard of the X server while a print starts,
// under Xvfb: the key goes where the X server sends it, to the window that
// has the keyboard at that moment, as a clerk's does. Each print is a run
// of the household form's printout from a window with its own Escape (it
// would leave the screen), with the program's own boxes:
// - with no print system (nothing answers at its address), Escape pressed
//   at once, as the box saying so comes;
// - with a silent one, Escape pressed just before that box is shown;
// - with one that answers, Escape pressed while Qt's print support builds
//   the printer dialog (the print system stops at its first lookup of the
//   queues until the key is pressed), and as the dialog is shown, before
//   it has the keyboard:
// the print ends as cancelled, no box is answered and no dialog is left
// to the clerk, and the window under them takes no press. Escape pressed
// once the box is on the screen with the keyboard answers the box; the
// dialog then opens, and Escape closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <optional>
#include <thread>

#include "PrintRunFixture.h"
#include "XKeyboard.h"
#include "ostrand/MessageBoxSeam.h"
#include "ui/MessageBoxUi.h"

namespace ostrand::test {
namespace {

using FakeScheduler = report_control::testing::FakeScheduler;

// How long a box or the dialog is left open before the test takes it down:
// far beyond what it takes a window to come up on a busy computer.
constexpr int kLeftOpenMs = 4000;

bool hasKeyboard(const QWidget& window) {
    return window.isVisible() && window.isActiveWindow() && window.windowHandle() &&
           window.windowHandle()->isExposed();
}

// Calls `act` on the first window of `Window` shown while this lives, from
// its show event, before the window system has it.
template <typename Window>
class OnShow : public QObject {
  public:
    explicit OnShow(std::function<void(Window&)> act) : act_(std::move(act)) {
        QApplication::instance()->installEventFilter(this);
    }
    ~OnShow() override { QApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (auto* window = qobject_cast<Window*>(object);
            window && act_ && event->type() == QEvent::Show)
            std::exchange(act_, {})(*window);
        return false;
    }

  private:
    std::function<void(Window&)> act_;
};

class PrintStartKeysTest : public PrintRunTest {
  protected:
    void SetUp() override {
        PrintRunTest::SetUp();
        if (!keyboard_.ready()) GTEST_SKIP() << "the X server takes no keys from XTEST";
        writeList(PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905)}));
        QObject::connect(&leave_, &QShortcut::activated, [this] { ++ownerEscapes_; });
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        msgbox::setHeadless(false);
        msgbox::setPresenter([this](const msgbox::Box& box) { return presentBox(box); });
    }
    void TearDown() override {
        msgbox::setPresenter({});
        msgbox::setHeadless(true);
        PrintRunTest::TearDown();
    }

    // The program's box, as its presenter shows it; Escape pressed just
    // before it is shown, or once it is on the screen with the keyboard.
    int32_t presentBox(const msgbox::Box& box) {
        const std::unique_ptr<QMessageBox> dialog =
            ui::buildMessageBox(box, QApplication::activeWindow());
        QElapsedTimer open;
        open.start();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (hasKeyboard(*dialog) && !boxUp_) {
                boxUp_ = true;
                if (escapeOnTheBox_) keyboard_.pressEscape();
            }
            if (open.elapsed() > kLeftOpenMs && dialog->isVisible()) {
                boxLeftOpen_ = true;
                dialog->done(QDialog::Rejected);
            }
        });
        watch.start(10);
        if (escapeBeforeTheBox_) keyboard_.pressEscape();
        dialog->exec();
        boxAnswered_ = dialog->clickedButton() != nullptr;
        return boxAnswered_ ? ui::answerOf(dialog->standardButton(dialog->clickedButton()))
                            : msgbox::defaultAnswer(box.style);
    }

    // Watches the printer dialog from its opening: whether it gets the
    // keyboard, and Escape pressed there when `escapeThere`.
    void watchTheDialog(bool escapeThere) {
        QObject::connect(&dialogWatch_, &QTimer::timeout, [this, escapeThere] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (!dialogOpen_.isValid()) dialogOpen_.start();
            if (hasKeyboard(*dialog) && !dialogUp_) {
                dialogUp_ = true;
                if (escapeThere) keyboard_.pressEscape();
            }
            if (dialogOpen_.elapsed() > kLeftOpenMs) {
                dialogLeftOpen_ = true;
                dialog->reject();
            }
        });
        dialogWatch_.start(10);
    }

    void expectCancelledLog() {
        EXPECT_EQ(report_control::seam::journal(), std::vector<std::string>{"dialog cancel"});
        EXPECT_EQ(testsupport::readFile(printLog()),
                  expectedLog(u8"調査票（世帯票）", 0,
                              sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました")));
        EXPECT_EQ(ownerEscapes_, 0);
    }

    XKeyboard keyboard_;
    QShortcut leave_{QKeySequence(Qt::Key_Escape), &window_};
    int ownerEscapes_ = 0;
    bool escapeBeforeTheBox_ = false, escapeOnTheBox_ = false;
    bool boxUp_ = false, boxAnswered_ = false, boxLeftOpen_ = false;
    QTimer dialogWatch_;
    QElapsedTimer dialogOpen_;
    bool dialogUp_ = false, dialogLeftOpen_ = false;
};

// Nothing answers at the print system's address.
struct NoPrintSystem {
    testsupport::TempDir dir;
    const testsupport::ScopedEnv server{"CUPS_SERVER", (dir.path() / "cups.sock").string()};
    NoPrintSystem() {
        cupsSetServer(nullptr);
        report_control::setPrintSystem(nullptr);
        report_control::seam::setScripted(false);
    }
};

TEST_F(PrintStartKeysTest, EscapeAtOnceWithNoPrintSystemCancelsThePrint) {
    NoPrintSystem none;
    escapeBeforeTheBox_ = true;
    watchTheDialog(false);
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);

    EXPECT_FALSE(boxAnswered_);
    EXPECT_FALSE(boxLeftOpen_);
    EXPECT_FALSE(dialogOpen_.isValid()) << "the dialog opened";
    expectCancelledLog();
}

TEST_F(PrintStartKeysTest, EscapeJustBeforeTheSilentPrintSystemsBoxCancelsThePrint) {
    CupsOnTestScheduler cups;
    cups.scheduler.stop();
    escapeBeforeTheBox_ = true;
    watchTheDialog(false);
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);
    cups.scheduler.resume();

    EXPECT_FALSE(boxAnswered_);
    EXPECT_FALSE(boxLeftOpen_);
    EXPECT_FALSE(dialogOpen_.isValid()) << "the dialog opened";
    expectCancelledLog();
}

TEST_F(PrintStartKeysTest, EscapeWhileTheDialogIsBuiltCancelsThePrint) {
    CupsOnTestScheduler cups;
    auto& scheduler = cups.scheduler;
    scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, FakeScheduler::kStops);
    std::thread clerk([&] {
        // Past the probe, Qt's print support asks on connections of its own.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (scheduler.connections() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Long enough for the lookup to reach the stopped print system.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        keyboard_.pressEscape();
        scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, IPP_STATUS_OK);
        scheduler.resume();
    });
    watchTheDialog(false);
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    clerk.join();
    report_control::seam::setScripted(true);

    EXPECT_TRUE(boxes().empty()) << boxes().front().text;
    EXPECT_FALSE(dialogOpen_.isValid()) << "the dialog opened";
    expectCancelledLog();
}

TEST_F(PrintStartKeysTest, EscapeAsTheDialogIsShownClosesIt) {
    CupsOnTestScheduler cups;
    const OnShow<QPrintDialog> pressed([this](QPrintDialog&) { keyboard_.pressEscape(); });
    watchTheDialog(false);
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);

    EXPECT_TRUE(boxes().empty()) << boxes().front().text;
    EXPECT_FALSE(dialogLeftOpen_);
    expectCancelledLog();
}

TEST_F(PrintStartKeysTest, EscapeOnceTheBoxIsUpAnswersItAndTheDialogTakesTheNext) {
    NoPrintSystem none;
    escapeOnTheBox_ = true;
    watchTheDialog(true);
    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);

    EXPECT_TRUE(boxUp_);
    EXPECT_TRUE(boxAnswered_);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text.rfind(sj(u8"印刷システムが応答しません。"), 0), 0u)
        << boxes().front().text;
    EXPECT_TRUE(dialogUp_);
    EXPECT_FALSE(dialogLeftOpen_);
    expectCancelledLog();
}

}  // namespace
}  // namespace ostrand::test

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    report_control::seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
