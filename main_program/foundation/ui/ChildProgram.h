// Programs the screens start: a child program run to its end while the
// windows stay responsive, the data reception program on one input file,
// and a log of the log folder opened in the program's own viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace ostrand::ui {

// Starts `program` (code page 932 path) with the arguments (code page 932,
// each passed to the child as one argument, never through a shell) in the
// working folder, processes window events every 10 ms until it ends and
// gives its exit code (128 + the signal for a child ended by a signal).
// False when nothing was started: no program or no argument, or a program
// that cannot be started.
bool tz_StartExe(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder, int32_t& exitCode);

// Runs the data reception program ([EXE]DATA_READ_HF_EXE in BIN, BIN the
// current and working folder) on an input file for a form kind digit.
// True when it ended with 0 or 1 (every record stored, findings or not),
// after which the caller re-checks and rewrites the reception log. An end
// with 2 or more keeps the program's own log, is logged and shown as B0080
// with the exit code, and gives false, as does a program that did not
// start (nothing shown).
bool tz_RunDataRead(const std::string& formKindDigit, const std::string& inputPath,
                    int32_t& exitCode);

// Opens the log folder's file `logName` in the log viewer beside `parent`;
// a missing log is shown as B0080. False only after a run-time error.
bool tz_ChkLogFile(const std::string& logName, const std::string& process,
                   QWidget* parent = nullptr);

}  // namespace ostrand::ui
