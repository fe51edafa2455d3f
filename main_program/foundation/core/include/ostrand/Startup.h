// Start-up of the program up to the main window, and the log line of its
// end. Start-up is a function of its own so that tests can run it on an
// installation and look at what it decided.
#pragma once

#include <optional>
#include <string>

namespace ostrand {

enum class StartupOutcome {
    Ready,              // settings and tables loaded: show the main window
    FailedBeforeStart,  // the fixed start-up failure box was shown, nothing logged
    FailedAfterStart,   // the failing step reported itself; a Cancel line was written
};

// Runs start-up for the program living in `programFolder` (native path):
// configuration, install root, Start line, version report and check,
// settings and master tables; leaves BIN the current folder.
StartupOutcome tz_Startup(const std::string& programFolder);

// The install root: `programFolder` (code page 932, '/' separators) cut in
// front of the first occurrence of the BIN value as whole path components
// (case-sensitive); nullopt when the value does not occur.
std::optional<std::string> installRootOf(const std::string& programFolder,
                                         const std::string& binValue);

// The fixed box of a start-up that fails before its Start line, titled with
// the program title.
void showStartupFailureBox();

// The End line of the end path (message B0040 with the short system name).
void logProgramEnd();

}  // namespace ostrand
