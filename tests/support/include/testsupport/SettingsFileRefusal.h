// The ways a test makes the configuration file refuse the program's next
// rewrite, each undone when the refusal goes: another program holds the
// file's lock (the test answers the waiting notice itself), the file is
// read-only, or the next write of any file fails.
#pragma once

#include <filesystem>
#include <string>

#include "platform/FileLock.h"

namespace testsupport {

class SettingsFileRefusal {
  public:
    enum class Way { HeldByAnotherProgram, ReadOnly, WriteFails };

    SettingsFileRefusal(Way way, std::filesystem::path ini);
    ~SettingsFileRefusal();
    SettingsFileRefusal(const SettingsFileRefusal&) = delete;
    SettingsFileRefusal& operator=(const SettingsFileRefusal&) = delete;

  private:
    Way way_;
    std::filesystem::path ini_;
    platform::FileLock otherProgram_;
};

// "held by another program", "read-only", "its write failing".
std::string nameOf(SettingsFileRefusal::Way way);

}  // namespace testsupport
