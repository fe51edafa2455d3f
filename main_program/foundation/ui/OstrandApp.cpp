/*
 * Takes the program from its entry into the event loop and out again. runOstrand installs the
 * message box presenter, then launchOstrand takes the lock of this copy, runs start-up and has the
 * factory make the main window, which is handed endProgram as its way out. The lock moves from a
 * local into a process-wide holder once acquired, so that endProgram can release it without being
 * passed it. Only a launch that shows the main window reaches the event loop; the others return an
 * exit code.
 */
#include "ui/OstrandApp.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ui/KeyboardElsewhere.h"
#include "ui/MessageBoxUi.h"
#include "ui/ModalWindowsInSight.h"
#include "ui/ScreenFollower.h"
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
        // _exit flushes no stdio buffers and runs no destructors or exit handlers, so output still
        // buffered would be lost without this.
        std::fflush(nullptr);
        ::_exit(0);
    };
    return exit;
}

void saveScreenshotThenEnd(QMainWindow* window, const QString& path) {
    // The window is the timer's context, so the call is dropped if the window is destroyed within
    // the 800 ms.
    QTimer::singleShot(800, window, [window, path] {
        const bool saved = window->grab().save(path, "PNG");
        if (!saved) std::fprintf(stderr, "Ostrand: screenshot not saved to %s\n", qPrintable(path));
        window->close();
    });
}

// Qt's own texts (the text fields' menus, the print and file dialogs) in
// Japanese, as the rest of the program; loaded for the process once.
void installQtJapanese() {
    static bool loaded = false;
    if (loaded) return;
    // Set before the load, so that missing texts are reported once and not looked for again.
    loaded = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        std::fprintf(stderr, "Ostrand: Qt's Japanese texts (qtbase_ja) are not installed\n");
}

}  // namespace

int exitCodeOf(LaunchDecision decision) {
    const bool failed = decision == LaunchDecision::FailedBeforeStart ||
                        decision == LaunchDecision::FailedAfterStart;
    return failed ? 1 : 0;
}

void setImmediateExit(std::function<void()> exit) { immediateExit() = std::move(exit); }

void endProgram() {
    // The End line is logged while this copy still holds the lock. The reset after it is explicit
    // because the default exit runs no static destructors.
    logProgramEnd();
    instanceLock().reset();
    immediateExit()();
}

Launch launchOstrand(const QString& programFolder, const MainWindowFactory& makeMainWindow,
                     std::function<void()> endPath) {
    followScreenWithEveryWindow();
    keepModalWindowsInSight();
    leaveTheKeyboardWhereTheClerkIs();
    auto lock = std::make_unique<SingleInstance>(programFolder);
    switch (lock->acquire()) {
        case SingleInstance::Result::HeldByAnotherCopy:
            return {LaunchDecision::SecondInstance, nullptr};
        case SingleInstance::Result::CannotBeMade:
            // Not a second copy: a failed start, which the user is told of.
            std::fprintf(
                stderr, "Ostrand: the lock of this copy cannot be made (%s)\n",
                lock->where().isEmpty() ? "no private runtime folder" : qPrintable(lock->where()));
            resetState();
            showStartupFailureBox();
            return {LaunchDecision::FailedBeforeStart, nullptr};
        case SingleInstance::Result::Acquired:
            break;
    }
    // The returns above destroy the local lock instead, so a launch that ends there leaves the
    // holder empty.
    instanceLock() = std::move(lock);

    installQtJapanese();
    // The IPA fonts stand in for the Windows Japanese fonts.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    const StartupOutcome outcome = tz_Startup(QDir::cleanPath(programFolder).toStdString());
    if (outcome != StartupOutcome::Ready) {
        // A failed start gives up the lock here, not when the process ends.
        instanceLock().reset();
        return {outcome == StartupOutcome::FailedBeforeStart ? LaunchDecision::FailedBeforeStart
                                                             : LaunchDecision::FailedAfterStart,
                nullptr};
    }
    std::unique_ptr<QMainWindow> window = makeMainWindow(std::move(endPath));
    window->show();
    return {LaunchDecision::MainWindowShown, std::move(window)};
}

int runOstrand(QApplication& app, const MainWindowFactory& makeMainWindow) {
    installMessageBoxPresenter();
    // Owns the main window until the event loop has returned.
    Launch launch =
        launchOstrand(QCoreApplication::applicationDirPath(), makeMainWindow, &endProgram);
    if (launch.decision != LaunchDecision::MainWindowShown) return exitCodeOf(launch.decision);
    const QString screenshot = qEnvironmentVariable("TZSYS_SCREENSHOT");
    if (!screenshot.isEmpty()) saveScreenshotThenEnd(launch.window.get(), screenshot);
    return app.exec();
}

}  // namespace ostrand::ui
