// The prefecture's save of received submission files from IN_DATA into a
// folder of the user's choice (a medium to forward). Texts and paths are
// code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrand::filesave {

// The process name of the run in messages and the system log.
std::string processName();

struct Result {
    int32_t saved = 0;
    // The run stopped on a failed copy, after showing why; no completion.
    bool stoppedOnFailure = false;
};

// The names of IN_DATA's submission files of a form kind (0 every kind),
// in the folder listing's order; hidden files and folders are left out.
std::vector<std::string> filesOfKind(const std::string& inDataFolder, int formKind);

// Copies each named file of IN_DATA into the destination folder. A file
// that would be copied onto itself (the destination is IN_DATA) is skipped
// with a box saying so; the overwrite question's Cancel ends the run; a
// failed copy shows its message and stops it.
Result runSave(const std::vector<std::string>& names, const std::string& inDataFolder,
               const std::string& destination);

}  // namespace ostrand::filesave
