/*
 * Measures windows both in Qt's logical coordinates and in the device pixels of the X server, and
 * holds each against the matching work area. One of the two work area setters has to run before
 * the placement checks, because they fill the shared device rectangle, and while that is null it
 * contains no frame. Results are printed at once and gathered in one flag for the caller to read
 * at the end.
 */
#include "FramingChecks.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <cstdio>

#include "OpenboxScreen.h"

namespace ostrand::test::framing {
namespace {

// Turns false at the first failed check and stays so, since each result is only and-ed in.
bool everyCheckHeld = true;
// The work area in device pixels, as openbox was told it.
QRect deviceArea;

}  // namespace

void note(bool held, const char* what) {
    std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
    std::fflush(stdout);
    everyCheckHeld = everyCheckHeld && held;
}

void check(bool held, const char* what, const QWidget& window) {
    const QRect frame = framed(window);
    const QRect area = window.screen()->availableGeometry();
    const QRect device = frameOnXServer(window);
    std::printf(
        "%s: %s (inside %dx%d, framed %d,%d %dx%d, area %d,%d %dx%d; in device pixels framed "
        "%d,%d %dx%d, area %dx%d)\n",
        held ? "ok" : "FAILED", what, window.width(), window.height(), frame.x(), frame.y(),
        frame.width(), frame.height(), area.x(), area.y(), area.width(), area.height(), device.x(),
        device.y(), device.width(), device.height(), deviceArea.width(), deviceArea.height());
    std::fflush(stdout);
    everyCheckHeld = everyCheckHeld && held;
}

bool allHeld() { return everyCheckHeld; }

void setWorkArea(const QString& configuration, QSize area) {
    deviceArea = setOpenboxWorkArea(configuration, area);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A size with either side zero or less counts as empty, and the full screen is then expected.
    note(screen->availableGeometry().size() == (area.isEmpty() ? screen->size() : area),
         "the work area is set");
}

void setDeviceWorkArea(const QString& configuration, QSize area) {
    deviceArea = setOpenboxDeviceWorkArea(configuration, area);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The device size is divided by the scale and rounded: 1920x1080 at 1.5 has to show as
    // 1280x720.
    note(deviceArea.size() == area && screen->availableGeometry().size() ==
                                          (QSizeF(area) / screen->devicePixelRatio()).toSize(),
         "the work area is set");
}

// The window must have its native window already, as windowHandle() is null before that.
QRect framed(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

bool inside(const QWidget& window) {
    return window.screen()->availableGeometry().contains(framed(window)) &&
           deviceArea.contains(frameOnXServer(window));
}

bool fillsArea(const QWidget& window) {
    const QRect frame = frameOnXServer(window);
    // Reaching the area's full width or height is excused where the window already stands at its
    // maximum size.
    return deviceArea.contains(frame) &&
           (frame.width() == deviceArea.width() || window.width() == window.maximumWidth()) &&
           (frame.height() == deviceArea.height() || window.height() == window.maximumHeight());
}

bool centred(const QWidget& window) {
    const QPoint off = framed(window).center() - window.screen()->availableGeometry().center();
    // Allows for whole-pixel centres: an offset of (1, 1) passes, (2, 1) adds up to 3 and fails.
    return off.manhattanLength() <= 2;
}

bool scrolled(const QWidget& window) { return window.findChild<QScrollArea*>() != nullptr; }

bool standsStill(QWidget& window) { return !stillFrameOnXServer(window, kSettleLimitMs).isEmpty(); }

void picture(const QString& folder, const char* name) {
    // What the program last changed drawn first.
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder).filePath(QString::fromLatin1(name) + ".png"), "PNG");
}

}  // namespace ostrand::test::framing
