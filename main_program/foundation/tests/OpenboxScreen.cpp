/*
 * Drives openbox and questions the X server through command-line programs, picking the numbers out
 * of their printed text with regular expressions. Both work-area setters turn their request into a
 * margin in device pixels and the size Qt should report afterwards, then share one routine that
 * writes the configuration and waits. Frames are put together from two separate readings, which
 * the wait for a still frame repeats until they settle.
 */
#include "OpenboxScreen.h"

#include <signal.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace ostrand::test {
namespace {

// The numbers `pattern` catches in what `program` prints.
QList<int> numbersFrom(const QString& program, const QStringList& arguments,
                       const QString& pattern) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started prints nothing, so the list comes back empty; callers
    // detect failure by the count of numbers.
    process.waitForFinished();
    QList<int> numbers;
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Only the first capture group is read, so a pattern needs its number in group 1 and any other
    // group non-capturing.
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(said))
        numbers.append(m.captured(1).toInt());
    return numbers;
}

// Writes openbox's margins (device pixels) to the configuration file, has
// openbox read it again and waits until the program sees the work area
// `expected`, as Qt tells it; the work area in device pixels.
QRect setOpenboxMargins(const QString& configuration, QSize margin, QSize expected) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
<margins><top>0</top><left>0</left><bottom>%1</bottom><right>%2</right></margins>
</openbox_config>
)")
                   .arg(margin.height())
                   .arg(margin.width())
                   .toUtf8());
    // Closing flushes the buffered text; openbox must find the whole file when told to read it
    // again.
    file.close();
    QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")});
    (void)QTest::qWaitFor([&] { return screen->availableGeometry().size() == expected; });
    // The area starts at the origin because only the right and bottom margins are ever set.
    return QRect(QPoint(), screenOnXServer() - margin);
}

}  // namespace

QRect setOpenboxWorkArea(const QString& configuration, QSize area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize whole = screen->geometry().size();
    if (area.isEmpty()) area = whole;
    // Openbox counts device pixels.
    const qreal ratio = screen->devicePixelRatio();
    // At a ratio of 1.5, a screen 1280 wide and an area 1200 wide give a right margin of 80 * 1.5
    // = 120 device pixels.
    return setOpenboxMargins(configuration,
                             QSize(qRound((whole.width() - area.width()) * ratio),
                                   qRound((whole.height() - area.height()) * ratio)),
                             area);
}

QRect setOpenboxDeviceWorkArea(const QString& configuration, QSize area) {
    const QSize whole = screenOnXServer();
    if (area.isEmpty()) area = whole;
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The margin is exact in device pixels, while the size awaited from Qt is rounded: 1000 device
    // pixels at 1.5 are awaited as 667.
    return setOpenboxMargins(configuration, whole - area, (QSizeF(area) / ratio).toSize());
}

QSize screenOnXServer() {
    const QList<int> size = numbersFrom(QStringLiteral("xwininfo"), {QStringLiteral("-root")},
                                        QStringLiteral(R"((?:Width|Height):\s*(\d+))"));
    return size.size() == 2 ? QSize(size[0], size[1]) : QSize();
}

QRect frameOnXServer(const QWidget& window) {
    const QString id = QString::number(window.winId());
    // Four numbers in the order xwininfo prints them: x, y, width, height. The sign is allowed
    // because a window may lie left of or above the origin.
    const QList<int> place =
        numbersFrom(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id},
                    QStringLiteral(R"((?:Absolute upper-left [XY]|Width|Height):\s*(-?\d+))"));
    const QList<int> extents = numbersFrom(
        QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")},
        QStringLiteral(R"((\d+))"));
    if (place.size() != 4 || extents.size() != 4) return {};
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom,
    // hence the order 0, 2, 1, 3. A window at 100,100 of 400 x 300 with extents 1, 1, 20, 5 has
    // its frame at 99,80 of 402 x 325.
    return QRect(place[0], place[1], place[2], place[3])
        .marginsAdded(QMargins(extents[0], extents[2], extents[1], extents[3]));
}

QRect stillFrameOnXServer(QWidget& window, int limitMs) {
    // Read every tenth of a second; still once read alike three times running.
    constexpr int kSampleMs = 100;
    constexpr int kStillReadings = 3;
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }))
        return {};
    const QDeadlineTimer limit(limitMs);
    QRect last;
    for (int alike = 0; !limit.hasExpired();) {
        QTest::qWait(kSampleMs);
        const QRect now = frameOnXServer(window);
        // Counts readings equal to the one before, so a frame needs four equal samples in a row,
        // some 300 ms from first to last; a change starts the count again.
        alike = now == last ? alike + 1 : 0;
        last = now;
        if (alike == kStillReadings) return now;
    }
    return {};
}

bool holdOpenbox(int ms) {
    const QList<int> pid = numbersFrom(QStringLiteral("xprop"),
                                       {QStringLiteral("-root"), QStringLiteral("_OPENBOX_PID")},
                                       QStringLiteral(R"(=\s*(\d+))"));
    if (pid.size() != 1 || ::kill(pid[0], SIGSTOP) != 0) return false;
    const QString resume = QStringLiteral("sleep %1; kill -CONT %2").arg(ms / 1000.0).arg(pid[0]);
    // The detached shell outlives the caller and wakes openbox after the pause, 1500 ms becoming
    // "sleep 1.5". If the shell cannot be started, openbox is continued at once rather than left
    // stopped.
    if (QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), resume})) return true;
    ::kill(pid[0], SIGCONT);
    return false;
}

}  // namespace ostrand::test
