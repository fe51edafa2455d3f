// The installation a benchmark works in: a copy of the installation it is
// given, or, given none, the demo installation laid out afresh for the run
// by scripts/lay-out-demo.sh from this build. Either lies in a temporary
// folder of its own, removed when the benchmark ends however it ends (a
// layout still running ended with it), so that a benchmark needs nothing
// laid out beforehand, never changes an installation of the user's and
// leaves nothing behind.
#pragma once

#include <filesystem>

#include "testsupport/TempDir.h"

namespace benchsupport {

// A benchmark's first argument when it names a folder (an installation),
// not a count nor an option; else null.
const char* folderArgument(int argc, char** argv);

class BenchInstallation {
  public:
    // What the given path names: the installation's root or its BIN folder.
    enum class Given { Root, BinFolder };

    // `given` null: the demo installation.
    BenchInstallation(const char* given, Given kind);
    BenchInstallation(const BenchInstallation&) = delete;
    BenchInstallation& operator=(const BenchInstallation&) = delete;

    // False, said on the standard error, when the copy or the layout failed.
    bool ready() const { return ready_; }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path bin() const { return root_ / "BIN"; }

  private:
    testsupport::TempDir folder_;
    std::filesystem::path root_;
    // The pipe to the process that removes the folder at the end.
    int toReaper_ = -1;
    bool ready_ = false;
};

}  // namespace benchsupport
