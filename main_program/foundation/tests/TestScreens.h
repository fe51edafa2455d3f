// The screens the window tests run on, side by side on Qt's offscreen
// platform: a desk monitor, the primary, which holds every screen as
// designed, a small laptop's, which does not hold the entry forms, and an
// old 4:3 monitor's, which holds them with a few pixels to spare.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>

namespace ostrand::test {

struct TestScreen {
    const char* name;
    int x, y, width, height;
};
inline constexpr TestScreen kDeskScreen{"desk", 0, 0, 1600, 1200};
inline constexpr TestScreen kLaptopScreen{"laptop", 1600, 0, 1280, 720};
inline constexpr TestScreen kSmallScreen{"small", 2880, 0, 1024, 768};

// Before the QApplication is made: the offscreen platform, when it is the
// one asked for, gets the test screens from a configuration file in
// `folder`, which must last until the QApplication stands. Another
// platform, or one configured otherwise, is left as it is.
inline void useTestScreens(const QTemporaryDir& folder) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    QString screens;
    for (const TestScreen& s : {kDeskScreen, kLaptopScreen, kSmallScreen})
        screens +=
            QStringLiteral(R"(%1{"name": "%2", "x": %3, "y": %4, "width": %5, "height": %6})")
                .arg(screens.isEmpty() ? "" : ", ", QString::fromLatin1(s.name))
                .arg(s.x)
                .arg(s.y)
                .arg(s.width)
                .arg(s.height);
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(QStringLiteral(R"({"screens": [%1]})").arg(screens).toUtf8());
    config.close();
    // The platform's arguments are split at colons: the folder must have none.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

// The test screen by its name; null on a platform without the test screens.
inline QScreen* testScreen(const TestScreen& wanted) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(wanted.name)) return screen;
    return nullptr;
}

}  // namespace ostrand::test
