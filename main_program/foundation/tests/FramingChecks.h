// Checks of the program's windows as a real window manager frames them,
// under Xvfb with openbox: the work area (the screen less the panels) is
// set through openbox's margins, in the configuration file openbox was
// started with; the frames are read from the X server (xwininfo, xprop).
// Each check is printed, "ok" or "FAILED"; the tool's exit code tells
// whether all held.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace ostrand::test::framing {

// The longest wait for the window manager and the program to be done with
// a window.
inline constexpr int kSettleLimitMs = 10000;

// Prints the check; a failed one fails the tool (allHeld).
void note(bool held, const char* what);
// The same with the window's size and frame, and its frame and the work
// area in device pixels.
void check(bool held, const char* what, const QWidget& window);
// Whether every check so far held.
bool allHeld();

// Sets openbox's margins in `configuration` so that the work area is `area`
// at the top left of the screen (the whole screen when empty), and waits
// until the program sees it.
void setWorkArea(const QString& configuration, QSize area);
// The same for a work area given in device pixels.
void setDeviceWorkArea(const QString& configuration, QSize area);

// The frame as the window manager tells it.
QRect framed(const QWidget& window);
// The window, framed, lies inside the work area, also to the device pixel
// as the X server has it.
bool inside(const QWidget& window);
// The window, framed, lies inside the work area and fills it, to the device
// pixel as the X server has it, in each direction where it may grow that
// far. (Qt, telling the frame in whole pixels, may tell one past it.)
bool fillsArea(const QWidget& window);
// The window, framed, stands in the middle of the work area.
bool centred(const QWidget& window);
// The window's controls scroll.
bool scrolled(const QWidget& window);

// Waits until the window manager has framed the window and the window
// stands as `expected` has it, the program having followed its frame:
// false when it does not within the limit.
template <typename Expected>
bool settled(QWidget& window, Expected expected) {
    note(QTest::qWaitForWindowExposed(&window) &&
             QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }),
         "the window is framed");
    return QTest::qWaitFor([&] { return expected(window); }, kSettleLimitMs);
}

// Waits until the window manager has framed the window and its frame
// stands still (stillFrameOnXServer): false when it does not within the
// limit.
bool standsStill(QWidget& window);

// Saves a picture of the whole screen as <folder>/<name>.png.
void picture(const QString& folder, const char* name);

}  // namespace ostrand::test::framing
