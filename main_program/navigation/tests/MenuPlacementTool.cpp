// Where the basic settings screen and the processing menu open, round after
// round, as a clerk starts the program and presses 処理メニュー: under Xvfb
// with openbox, on a screen with a panel at its foot, each round shows a new
// basic settings screen, presses its 処理メニュー and leaves the menu by 戻る.
// Once each window stands still, where the window manager framed it is read
// from the X server: the frame must lie centred in the work area.
// menu_placement <BIN folder> <picture folder> <openbox configuration>
//   <rounds>
// Prints each round and the rounds failed, with a picture of the screen
// after each failed one; exits 1 when a round failed or the menu was not
// reached.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "OpenboxScreen.h"
#include "ScreenshotSession.h"
#include "navigation/frmConfig.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace {

using namespace ostrand;

// The work area of a screen of 1920 x 1080 with a panel of 40 pixels at its
// foot.
constexpr QSize kWorkArea{1920, 1040};
// The longest wait for the window manager and the program to be done with
// a window.
constexpr int kSettleLimitMs = 10000;

// Whether the window, once still, lies centred in the work area; printed.
bool centredIn(QWidget& window, const QRect& area, const char* what, int round) {
    const QRect frame = test::stillFrameOnXServer(window, kSettleLimitMs);
    const QPoint off = frame.center() - area.center();
    const bool centred = !frame.isEmpty() && off.manhattanLength() <= 2;
    std::printf("%s: round %d: the %s lies centred in the work area (framed %d,%d %dx%d)\n",
                centred ? "ok" : "FAILED", round, what, frame.x(), frame.y(), frame.width(),
                frame.height());
    std::fflush(stdout);
    return centred;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: menu_placement <BIN folder> <picture folder> <openbox configuration> "
                     "<rounds>\n");
        return 1;
    }
    test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started()) return 1;
    // A day of the installation's survey year: the menu opens without the
    // question whether the year is the right one.
    qputenv("TZSYS_FIXED_TIME",
            QByteArray::fromStdString(trimBlanks(state().Settings["VAL_YEAR"]) + "0601120000"));
    const QString pictures = QString::fromLocal8Bit(argv[2]);
    const int rounds = std::atoi(argv[4]);
    const QRect area = test::setOpenboxWorkArea(QString::fromLocal8Bit(argv[3]), kWorkArea);
    if (QGuiApplication::primaryScreen()->availableGeometry().size() != kWorkArea) {
        std::fprintf(stderr, "the work area was not set\n");
        return 1;
    }

    int failed = 0;
    int reached = 0;
    for (int round = 1; round <= rounds; ++round) {
        nav::frmConfig config([] {});
        config.show();
        bool held = centredIn(config, area, "basic settings screen", round);
        test::onModal("frmMenu", [&](QWidget* menu) {
            ++reached;
            held = centredIn(*menu, area, "processing menu", round) && held;
            if (!held)
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir(pictures).filePath(QStringLiteral("round-%1.png").arg(round)), "PNG");
            test::click(menu, "cmdCancel");
        });
        test::click(&config, "cmdMenu");
        if (!held) ++failed;
    }
    std::printf("%d of %d rounds failed\n", failed, rounds);
    if (reached != rounds) std::fprintf(stderr, "the menu came up %d times\n", reached);
    return session.finish(failed == 0 && reached == rounds);
}
