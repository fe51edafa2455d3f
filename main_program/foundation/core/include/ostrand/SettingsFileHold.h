// This program's hold on the configuration file's own lock, for one rewrite
// of it. Every copy of the program on the installation rewrites the file
// under it, from its read to its rename, so that two rewrites of different
// keys (a withdrawal and a submission run of two kinds, each holding only
// its own store's lock) never lose each other's. It is taken last, after
// any store's lock, so that no two programs wait for each other. Another
// program that keeps it for more than about a second gets the waiting
// notice, which the user can stop (LockWait.h).
#pragma once

#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/IniFile.h"

namespace ostrand {

class SettingsFileHold {
  public:
    enum class Outcome {
        Held,
        Stopped,  // the user stopped waiting: nothing may be written
        Failed,   // the file is one no write may replace (read-only, no
                  // regular file), or the lock file cannot be opened
    };

    // Takes the lock of the configuration file at `iniPath` (code page 932).
    Outcome take(const std::string& iniPath);
    // Writes the assignments to the file in one rewrite under the hold;
    // false when that failed or nothing is held.
    bool write(const std::vector<platform::IniAssignment>& assignments);

  private:
    platform::FileLock lock_;
    std::string native_;
};

}  // namespace ostrand
