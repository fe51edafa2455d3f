#include "ui/OstrandApp.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "ostrand/Startup.h"
#include "ui/MainWindowStandIn.h"
#include "ui/MessageBoxUi.h"
#include "ui/SingleInstance.h"

namespace ostrand::ui {
namespace {

// The lock of this copy, held until the process ends.
std::unique_ptr<SingleInstance>& instanceLock() {
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}

std::function<void()>& immediateExit() {
    static std::function<void()> exit = [] {
        instanceLock().reset();
        std::fflush(nullptr);
        ::_exit(0);
    };
    return exit;
}

MainWindowFactory& mainWindowFactory() {
    static MainWindowFactory factory;
    return factory;
}

std::unique_ptr<QMainWindow> makeMainWindow(std::function<void()> endPath) {
    if (mainWindowFactory()) return mainWindowFactory()(std::move(endPath));
    return std::make_unique<MainWindowStandIn>(std::move(endPath));
}

void saveScreenshotThenEnd(QMainWindow* window, const QString& path) {
    QTimer::singleShot(800, window, [window, path] {
        const bool saved = window->grab().save(path, "PNG");
        if (!saved) std::fprintf(stderr, "Ostrand: screenshot not saved to %s\n", qPrintable(path));
        window->close();
    });
}

}  // namespace

void setMainWindowFactory(MainWindowFactory factory) { mainWindowFactory() = std::move(factory); }

void setImmediateExit(std::function<void()> exit) { immediateExit() = std::move(exit); }

void endProgram() {
    logProgramEnd();
    immediateExit()();
}

Launch launchOstrand(const QString& programFolder, std::function<void()> endPath) {
    auto lock = std::make_unique<SingleInstance>(programFolder);
    if (!lock->acquire()) return {LaunchDecision::SecondInstance, nullptr};
    instanceLock() = std::move(lock);

    // The IPA fonts stand in for the Windows Japanese fonts.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    const StartupOutcome outcome = tz_Startup(QDir::cleanPath(programFolder).toStdString());
    if (outcome != StartupOutcome::Ready) {
        instanceLock().reset();
        return {outcome == StartupOutcome::FailedBeforeStart ? LaunchDecision::FailedBeforeStart
                                                             : LaunchDecision::FailedAfterStart,
                nullptr};
    }
    std::unique_ptr<QMainWindow> window = makeMainWindow(std::move(endPath));
    window->show();
    return {LaunchDecision::MainWindowShown, std::move(window)};
}

int runOstrand(QApplication& app) {
    installMessageBoxPresenter();
    Launch launch = launchOstrand(QCoreApplication::applicationDirPath(), &endProgram);
    if (launch.decision != LaunchDecision::MainWindowShown) return 0;
    const QString screenshot = qEnvironmentVariable("TZSYS_SCREENSHOT");
    if (!screenshot.isEmpty()) saveScreenshotThenEnd(launch.window.get(), screenshot);
    return app.exec();
}

}  // namespace ostrand::ui
