// What the program's entry does: one copy only, the window layer's
// stand-ins, start-up, the main window, and the end path.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QApplication;

namespace ostrand::ui {

enum class LaunchDecision {
    MainWindowShown,    // running: the event loop drives the program
    SecondInstance,     // another copy runs: ended, nothing shown or logged
    FailedBeforeStart,  // the fixed start-up failure box was shown
    FailedAfterStart,   // the failing step reported itself; Cancel line written
};

// The exit code of a launch that shows no main window: 0 for a second copy,
// 1 for a start-up that failed.
int exitCodeOf(LaunchDecision decision);

struct Launch {
    LaunchDecision decision;
    std::unique_ptr<QMainWindow> window;
};

// Makes the program's main window once start-up is done; `endPath` is what
// its end takes.
using MainWindowFactory =
    std::function<std::unique_ptr<QMainWindow>(std::function<void()> endPath)>;

// Everything the entry does before the event loop, for the program living
// in `programFolder`.
Launch launchOstrand(const QString& programFolder, const MainWindowFactory& makeMainWindow,
                     std::function<void()> endPath);

// The end path: the End line with message B0040, the lock of this copy
// released, then the program ends at once (no further event, nothing else
// saved).
void endProgram();

// Test seam: what "ends at once" does (by default the process exits).
void setImmediateExit(std::function<void()> exit);

// The entry procedure: the launch, then the event loop. With the
// environment variable TZSYS_SCREENSHOT set to a PNG path, the main window
// saves a picture of itself there once shown and takes the end path.
int runOstrand(QApplication& app, const MainWindowFactory& makeMainWindow);

}  // namespace ostrand::ui
