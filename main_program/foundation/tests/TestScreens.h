// The screens the window tests run on, side by side on Qt's offscreen
// platform: a desk monitor, the primary, which holds every screen as
// designed, a small laptop's, which does not hold the entry forms, an old
// 4:3 monitor's, which holds them with a few pixels to spare, and a
// netbook's, which does not hold the lists of registered forms either.
// The offscreen platform's available area is the whole screen: the work
// areas of the smallest screens the program is made for, each less a
// panel 40 pixels high, stand beside them as screens of their own.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <string>

namespace ostrand::test {

struct TestScreen {
    const char* name;
    int x, y, width, height;
};
// A test screen as a test's parameter prints: its name.
inline void PrintTo(const TestScreen& screen, std::ostream* out) { *out << screen.name; }
// Its name as a test's name takes it: letters, digits and '_'.
inline std::string testNameOf(const TestScreen& screen) {
    std::string name = screen.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}
inline constexpr TestScreen kDeskScreen{"desk", 0, 0, 1600, 1200};
inline constexpr TestScreen kLaptopScreen{"laptop", 1600, 0, 1280, 720};
inline constexpr TestScreen kSmallScreen{"small", 2880, 0, 1024, 768};
inline constexpr TestScreen kNetbookScreen{"netbook", 3904, 0, 1024, 600};
// The work areas of a 4:3 monitor of 1024 x 768, of a laptop's screen of
// 1280 x 720 and of one of 1366 x 768, a panel taking 40 pixels of each.
inline constexpr TestScreen kWorkAreas[] = {{"small-less-panel", 4928, 0, 1024, 728},
                                            {"laptop-less-panel", 5952, 0, 1280, 680},
                                            {"wide-laptop-less-panel", 7232, 0, 1366, 728}};

// Before the QApplication is made: the offscreen platform, when it is the
// one asked for, gets the test screens from a configuration file in
// `folder`, which must last until the QApplication stands. Another
// platform, or one configured otherwise, is left as it is.
inline void useTestScreens(const QTemporaryDir& folder) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    QString screens;
    const TestScreen all[] = {kDeskScreen,   kLaptopScreen, kSmallScreen, kNetbookScreen,
                              kWorkAreas[0], kWorkAreas[1], kWorkAreas[2]};
    for (const TestScreen& s : all)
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
