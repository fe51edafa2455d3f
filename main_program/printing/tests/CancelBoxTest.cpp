// The print's cancel box, opened over the screen the print started from,
// keeps the keyboard the window system gives it, as it comes up and once
// the clerk clicks it after the screen had the keyboard: Space presses its
// キャンセル and the print is cancelled, the screen taking no key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "report_control/PrintSeams.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"
#include "testsupport/TempDir.h"
#include "ui/ModalScreen.h"
#include "ui/ModalWindowsInSight.h"

namespace ostrand::test {
namespace {

namespace seam = report_control::seam;
using Target = seam::DialogAnswer::Target;

// How long the box is watched for losing the keyboard: far beyond the
// moment it would.
constexpr int kWatchedMs = 100;

bool active(const QWidget* window) { return QApplication::activeWindow() == window; }

TEST(CancelBoxTest, TheCancelBoxKeepsTheKeyboardAndSpaceCancelsThePrint) {
    ui::keepModalWindowsInSight();
    testsupport::TempDir dir;
    QWidget main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    for (const bool clickedAfterTheScreen : {false, true}) {
        SCOPED_TRACE(clickedAfterTheScreen ? "clicked after the screen had the keyboard"
                                           : "as it comes up");
        bool kept = false;
        bool cancelled = false;
        report_control::ReportControl control;
        ui::ModalScreen screen(&main);
        QTimer::singleShot(0, &screen, [&] {
            const std::unique_ptr<report_control::Printer> printer = control.createPrinter();
            seam::scriptDialog({{Target::Pdf, (dir.path() / "out.pdf").string()}});
            if (printer->showDialog(&screen)) {
                // Shown as to a clerk: the box comes with no script.
                seam::setScripted(false);
                printer->setCancelDialog(true);
                printer->openPrinter(&screen);
                seam::setScripted(true);
                const auto* cancel = screen.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
                QWidget* box = cancel != nullptr ? cancel->window() : nullptr;
                const auto boxActive = [box] { return box != nullptr && active(box); };
                kept = QTest::qWaitFor(boxActive);
                if (kept && clickedAfterTheScreen) {
                    screen.activateWindow();
                    EXPECT_TRUE(QTest::qWaitFor([&screen] { return active(&screen); }));
                    box->activateWindow();
                    kept = QTest::qWaitFor(boxActive);
                }
                kept = kept && !QTest::qWaitFor([&] { return !boxActive(); }, kWatchedMs);
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
                cancelled = printer->status() == report_control::kPrinterStatusCancel;
                printer->closePrinter(false);
            }
            EXPECT_TRUE(screen.isVisible());
            screen.done(QDialog::Rejected);
        });
        screen.showModal();
        EXPECT_TRUE(kept);
        EXPECT_TRUE(cancelled);
    }
}

}  // namespace
}  // namespace ostrand::test
