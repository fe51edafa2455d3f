#include "FramingChecks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <cstdio>

namespace ostrand::test::framing {
namespace {

bool everyCheckHeld = true;
// The work area in device pixels, as openbox was told it.
QRect deviceArea;

// The numbers `pattern` catches in what `program` prints.
QList<int> numbersFrom(const QString& program, const QStringList& arguments,
                       const QString& pattern) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    QList<int> numbers;
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(said))
        numbers.append(m.captured(1).toInt());
    return numbers;
}

// The frame in device pixels as the X server has it: the window's place
// and size with the frame's extents round it. Qt tells a frame at a scale
// of 150 % in whole pixels, each rounded: it may lie inside the work area
// while the frame itself does not.
QRect deviceFrame(const QWidget& window) {
    const QString id = QString::number(window.winId());
    const QList<int> place =
        numbersFrom(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id},
                    QStringLiteral(R"((?:Absolute upper-left [XY]|Width|Height):\s*(-?\d+))"));
    const QList<int> extents = numbersFrom(
        QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")},
        QStringLiteral(R"((\d+))"));
    if (place.size() != 4 || extents.size() != 4) return {};
    return QRect(place[0], place[1], place[2], place[3])
        .marginsAdded(QMargins(extents[0], extents[2], extents[1], extents[3]));
}

}  // namespace

void note(bool held, const char* what) {
    std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
    std::fflush(stdout);
    everyCheckHeld = everyCheckHeld && held;
}

void check(bool held, const char* what, const QWidget& window) {
    const QRect frame = framed(window);
    const QRect area = window.screen()->availableGeometry();
    const QRect device = deviceFrame(window);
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize whole = screen->geometry().size();
    if (area.isEmpty()) area = whole;
    // Openbox counts device pixels.
    const qreal ratio = screen->devicePixelRatio();
    const QSize margin(qRound((whole.width() - area.width()) * ratio),
                       qRound((whole.height() - area.height()) * ratio));
    deviceArea = QRect(QPoint(), (QSizeF(whole) * ratio).toSize() - margin);
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
<margins><top>0</top><left>0</left><bottom>%1</bottom><right>%2</right></margins>
</openbox_config>
)")
                   .arg(margin.height())
                   .arg(margin.width())
                   .toUtf8());
    file.close();
    QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")});
    note(QTest::qWaitFor([&] { return screen->availableGeometry().size() == area; }),
         "the work area is set");
}

QRect framed(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

bool inside(const QWidget& window) {
    return window.screen()->availableGeometry().contains(framed(window)) &&
           deviceArea.contains(deviceFrame(window));
}

bool insideToADevicePixel(const QWidget& window) {
    return window.screen()->availableGeometry().contains(framed(window)) &&
           deviceArea.adjusted(0, 0, 1, 1).contains(deviceFrame(window));
}

bool centred(const QWidget& window) {
    const QPoint off = framed(window).center() - window.screen()->availableGeometry().center();
    return off.manhattanLength() <= 2;
}

bool scrolled(const QWidget& window) { return window.findChild<QScrollArea*>() != nullptr; }

void picture(const QString& folder, const char* name) {
    // What the program last changed drawn first.
    QTest::qWait(200);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(folder).filePath(QString::fromLatin1(name) + ".png"), "PNG");
}

}  // namespace ostrand::test::framing
