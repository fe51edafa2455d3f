// The prefecture's intake of the insurers' submission files into IN_DATA.
// Each chosen file is checked (name and record lengths), then written into
// IN_DATA under its own name through a temporary file renamed over the
// target, its older household or member lines widened on the way, so that
// an earlier file of that name stays whole until the new one is complete.
// Files that fail are collected with their reason for the intake error
// log. Texts and paths are code page 932.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace ostrand::intake {

// The process name of the run in messages and the system log.
std::string processName();

struct Failure {
    std::string source;  // the chosen file's full path
    std::string reason;  // the reason line of the error log
};

struct Result {
    int32_t read = 0;
    std::vector<Failure> failures;
};

// The reason line of a failed file check by its status.
std::string checkReason(int32_t status);

// Writes the file into the target through a temporary file beside it,
// widening lines of the older layout of the kind its name ends with; with
// the Start and Successful (or failure) lines in the system log. False,
// with the reason line, when the source cannot be read or the target not
// written or replaced: the target is then as it was and no temporary file
// is left.
bool takeIn(const std::string& source, const std::string& target, std::string& reason);

// The run over the chosen files into the IN_DATA folder. A file already
// in IN_DATA itself is skipped with a box saying so; the overwrite
// question's Cancel ends the run.
Result runIntake(const std::vector<std::string>& sources, const std::string& inDataFolder);

// The intake error log of a run with failures, every line ended by CR LF.
std::string errorLogText(const std::vector<Failure>& failures, const std::tm& runTime);

// Writes the error log ([LOG]FILE_READ_ERR_LOG in the log folder) in one
// piece; false, the earlier log as it was, when it cannot be written.
bool writeErrorLog(const std::string& text);

// The completion text after "○正常読込 = ", with the failed count when
// there are failures.
std::string completionText(const Result& result);

}  // namespace ostrand::intake
