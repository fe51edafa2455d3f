#include "OpenboxScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace ostrand::test {
namespace {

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

}  // namespace

QRect setOpenboxWorkArea(const QString& configuration, QSize area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize whole = screen->geometry().size();
    if (area.isEmpty()) area = whole;
    // Openbox counts device pixels.
    const qreal ratio = screen->devicePixelRatio();
    const QSize margin(qRound((whole.width() - area.width()) * ratio),
                       qRound((whole.height() - area.height()) * ratio));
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
    file.close();
    QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")});
    (void)QTest::qWaitFor([&] { return screen->availableGeometry().size() == area; });
    return QRect(QPoint(), (QSizeF(whole) * ratio).toSize() - margin);
}

QRect frameOnXServer(const QWidget& window) {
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

}  // namespace ostrand::test
