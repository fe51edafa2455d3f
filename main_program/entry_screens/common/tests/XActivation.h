// What the X server and the window manager say of the active window, for
// the round tools that run under Xvfb with openbox.
#pragma once

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace ostrand::test {

// The longest wait for the window manager to hand the keyboard over, where
// the hand-over is what a round checks: far beyond what it takes on a busy
// computer, short of a clerk giving up.
inline constexpr int kActiveLimitMs = 5000;

// The X server's active window as the window manager sets it; 0 for none.
inline WId activeXWindow() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    xprop.waitForFinished();
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)"))
            .match(QString::fromLatin1(xprop.readAllStandardOutput()));
    return id.hasMatch() ? id.captured(1).toULongLong(nullptr, 16) : 0;
}

// The window manager and Qt agree that `window` has the keyboard.
inline bool hasTheKeyboard(const QWidget& window) {
    return activeXWindow() == window.winId() && QApplication::activeWindow() == &window;
}

// They agree so within the limit.
inline bool becomesActive(const QWidget& window, int limitMs = kActiveLimitMs) {
    return QTest::qWaitFor([&window] { return hasTheKeyboard(window); }, limitMs);
}

// The X server shows the window: it is mapped, and every window it lies in
// is mapped too.
inline bool viewable(const QWidget& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished();
    return xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// The window manager marks the window's taskbar entry: it asks for the
// clerk's attention.
inline bool asksForAttention(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_STATE")});
    xprop.waitForFinished();
    return xprop.readAllStandardOutput().contains("_NET_WM_STATE_DEMANDS_ATTENTION");
}

// A window a round opens on its way to what it checks has the keyboard, as
// a clerk makes sure of before typing: on a computer busy with other work
// the window manager may be slow to give it, or pass it by, and the clerk
// clicks the window. False when it still has not.
inline bool comesUp(QWidget& window) {
    if (becomesActive(window, 3 * kActiveLimitMs)) return true;
    window.activateWindow();
    return becomesActive(window, 3 * kActiveLimitMs);
}

}  // namespace ostrand::test
