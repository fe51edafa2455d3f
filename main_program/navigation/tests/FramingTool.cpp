// The insurer picker and the work categories as a window manager frames
// them, under Xvfb with openbox (FramingChecks.h): each opens beside the
// window it is opened from, its inside (the window less its frame) at the
// designed offset from that window's inside. Where the settings screen
// stands at the foot of the work area, leaving too little room below it,
// the picker opens lifted as much as the area needs, its offset across
// kept, framed inside the area. The menu keeps its designed size: the
// window manager offers no resize and no maximise, and neither a maximise
// nor a resize asked of it changes the menu; on a netbook's work area it
// scrolls where it does not fit, and is as designed again on the whole
// screen. A log viewer opened over the
// menu on the work area of a screen of 1024 x 768 less a panel of 40 lies
// inside it, at its own size where that fits, and inside the area still
// when the area shrinks.
// navigation_framing <BIN folder> <picture folder> <openbox configuration>
// Prints each check and saves pictures of the whole screen; exits 1 when a
// check failed.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FramingChecks.h"
#include "OpenboxScreen.h"
#include "ScreenshotSession.h"
#include "WindowManagerRequests.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ui/LogViewer.h"
#include "ui/ScreenLook.h"

namespace {

using namespace ostrand;
using namespace ostrand::test::framing;

// The designed offsets of the insides from their openers' insides.
const QPoint kPickerOffset(ui::px(2970), ui::px(2160));
const QPoint kWorkOffset(ui::px(2745), ui::px(2370));

QString pictureFolder;

void picture(const char* name) { test::framing::picture(pictureFolder, name); }

// The window's inside as the window system last told it.
QRect insideOf(const QWidget& window) { return window.windowHandle()->geometry(); }

// The window's inside from its opener's inside. At a scale such as 125 %
// Qt tells each place in whole pixels rounded from device pixels: a pixel
// either way is no fault.
QPoint offsetFrom(const QWidget& window, const QWidget& opener) {
    return insideOf(window).topLeft() - insideOf(opener).topLeft();
}
bool near(QPoint off, QPoint wanted) { return (off - wanted).manhattanLength() <= 2; }

// The window inside the work area, its inside at `offset` from the
// opener's inside.
auto besideAt(const QWidget& opener, QPoint offset) {
    return [&opener, offset](const QWidget& window) {
        return inside(window) && near(offsetFrom(window, opener), offset);
    };
}

// The window inside the work area, its inside at the offset across from
// the opener's inside, its frame's foot at the area's foot.
auto liftedBeside(const QWidget& opener, QPoint offset) {
    return [&opener, offset](const QWidget& window) {
        const int foot = window.screen()->availableGeometry().bottom();
        return inside(window) && std::abs(offsetFrom(window, opener).x() - offset.x()) <= 1 &&
               framed(window).bottom() >= foot - 2;
    };
}

// The check, with the offset the window opened at.
void checkOffset(bool held, const char* what, const QWidget& window, const QWidget& opener) {
    const QPoint off = offsetFrom(window, opener);
    check(held,
          (std::string(what) + " (its inside at " + std::to_string(off.x()) + "," +
           std::to_string(off.y()) + " from its opener's)")
              .c_str(),
          window);
}

// Opens the screen `name` by the opener's button `button`, checks where
// it opened with `placed` and leaves it by its 戻る; false when it did not
// come up.
template <typename Placed>
bool openBeside(QWidget& opener, const char* button, const char* name, Placed placed,
                const char* what, const char* pictureName) {
    bool reached = false;
    test::onModal(name, [&](QWidget* window) {
        reached = true;
        checkOffset(settled(*window, placed), what, *window, opener);
        picture(pictureName);
        test::click(window, "cmdCancel");
    });
    test::click(&opener, button);
    return reached;
}

// The insurer picker opened from the settings screen, where that opens and
// at the foot of the work area, where the picker, taller than the room
// below the settings screen's inside at its offset, is lifted.
bool checkPicker() {
    nav::frmConfig config([] {});
    config.show();
    check(settled(config, inside), "the settings screen opens inside the area", config);
    bool reached =
        openBeside(config, "cmdHokensya", "frmSelectHokensya", besideAt(config, kPickerOffset),
                   "the insurer picker opens at its designed offset from the settings screen",
                   "insurer-picker");

    // A pixel short of the foot: at a scale such as 150 % a place told in
    // whole pixels may stand a device pixel lower.
    const QRect area = config.screen()->availableGeometry();
    const QPoint foot(area.left() + 40, area.bottom() - framed(config).height());
    config.windowHandle()->setFramePosition(foot);
    check(settled(config,
                  [foot](const QWidget& shown) {
                      return inside(shown) &&
                             (framed(shown).topLeft() - foot).manhattanLength() <= 1;
                  }),
          "the settings screen stands at the foot of the area", config);
    reached =
        openBeside(config, "cmdHokensya", "frmSelectHokensya", liftedBeside(config, kPickerOffset),
                   "above the foot of the area, the insurer picker opens lifted, inside it",
                   "insurer-picker-lifted") &&
        reached;
    return reached;
}

// The actions the window manager offers on the window, as xprop names
// them (_NET_WM_ALLOWED_ACTIONS).
QString allowedActions(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The menu at its designed size: the window manager offers neither a
// resize nor a maximise, and asked for them, as a double click on the
// title bar and a pull at its corner ask, leaves the menu as it stands.
void checkMenuKeepsItsSize(QWidget& menu) {
    const QRect designed = test::stillFrameOnXServer(menu, kSettleLimitMs);
    const QString actions = allowedActions(menu);
    check(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")) &&
              !actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")) &&
              !actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")),
          "the window manager offers the menu no resize and no maximise", menu);
    test::askWindowManagerToMaximise(menu, true);
    test::askWindowManagerToResize(menu, designed.size() + QSize(200, 200));
    const QRect after = test::stillFrameOnXServer(menu, kSettleLimitMs);
    check(!designed.isEmpty() && after == designed && !(menu.windowState() & Qt::WindowMaximized),
          "asked to maximise and to grow, the menu keeps its designed size", menu);
}

// The menu as the work area shrinks to a netbook's screen of 1024 x 600
// and grows back: inside the area, scrolling where it does not fit (at
// 150 %), as designed again once the area is whole.
void checkMenuOnANetbook(QWidget& menu, const QString& configuration) {
    const QSize netbook(1024, 600);
    const QSize designed = menu.size();
    const QSize framedInDevicePixels =
        (QSizeF(designed.grownBy(menu.windowHandle()->frameMargins())) * menu.devicePixelRatio())
            .toSize();
    const bool fits = netbook.expandedTo(framedInDevicePixels) == netbook;
    setDeviceWorkArea(configuration, netbook);
    check(
        settled(menu,
                [fits](const QWidget& shown) { return inside(shown) && scrolled(shown) != fits; }),
        fits ? "on a netbook's work area the menu lies inside it as designed"
             : "on a netbook's work area the menu scrolls inside it",
        menu);
    picture("menu-netbook");
    setWorkArea(configuration, {});
    check(settled(menu,
                  [designed](const QWidget& shown) {
                      return inside(shown) && !scrolled(shown) && shown.size() == designed;
                  }),
          "on the whole screen again the menu is as designed", menu);
}

// A log viewer opened over the menu on the work area of a screen of
// 1024 x 768 less a panel of 40: inside it, at its own size where that
// fits; and inside the area still once the area shrinks. The work area is
// the whole screen again after.
void checkLogViewer(QWidget& menu, const QString& configuration) {
    const QTemporaryDir folder;
    QFile log(folder.filePath(QStringLiteral("check.log")));
    if (!log.open(QIODevice::WriteOnly)) return note(false, "the log is written");
    for (int line = 1; line <= 80; ++line)
        log.write(QByteArray("B0060 ") + QByteArray::number(line) + " NOT FOUND\r\n");
    log.close();
    setDeviceWorkArea(configuration, {1024, 728});
    check(settled(menu, inside), "the menu follows the work area", menu);
    ui::LogViewer* viewer = ui::showLogFile(log.fileName().toStdString(), &menu);
    if (viewer == nullptr) return note(false, "the log viewer opens");
    // The size the viewer is made at.
    const QSize own(800, 600);
    const bool fits =
        QSize(1024, 728).expandedTo(
            (QSizeF(own.grownBy(menu.windowHandle()->frameMargins())) * viewer->devicePixelRatio())
                .toSize()) == QSize(1024, 728);
    check(settled(*viewer,
                  [&](const QWidget& shown) {
                      return inside(shown) && (!fits || shown.size() == own);
                  }),
          fits ? "the log viewer opens inside the work area at its own size"
               : "the log viewer opens inside the work area, sized down",
          *viewer);
    picture("log-viewer");
    setDeviceWorkArea(configuration, {1000, 620});
    check(settled(*viewer, inside), "the log viewer follows the work area as it shrinks", *viewer);
    picture("log-viewer-shrunk-area");
    viewer->close();
    setWorkArea(configuration, {});
}

// The work categories opened from the menu; the menu's size and a log
// viewer over it.
bool checkMenu(const QString& configuration) {
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    check(settled(menu, inside), "the menu opens inside the area", menu);
    test::click(&menu, "optList1");
    const bool reached = openBeside(
        menu, "cmdMenu0", "frmSagyoKbn", besideAt(menu, kWorkOffset),
        "the work categories open at their designed offset from the menu", "work-categories");
    checkMenuKeepsItsSize(menu);
    checkMenuOnANetbook(menu, configuration);
    checkLogViewer(menu, configuration);
    return reached;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: navigation_framing <BIN folder> <picture folder> <openbox "
                     "configuration>\n");
        return 1;
    }
    test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started()) return 1;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    const QString configuration = QString::fromLocal8Bit(argv[3]);
    setWorkArea(configuration, {});

    const bool pickerReached = checkPicker();
    if (!pickerReached) std::fprintf(stderr, "the insurer picker was not reached twice\n");
    const bool workReached = checkMenu(configuration);
    if (!workReached) std::fprintf(stderr, "the work categories were not reached\n");
    return session.finish(pickerReached && workReached && allHeld());
}
