// Writers as other processes are: one killed by the fault seam midway, one
// still running, one working beside the test, and the process id of one
// that has ended.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Runs `work` in a child process with TZSYS_FAULT set to `fault` (as
// "rename:2:kill"); true when the seam killed it, false when it ended.
bool killedMidway(const std::string& fault, const std::function<void()>& work);

// Runs `work` in a child process, as a second program on the same files
// would; true when it ended with work's true.
bool ranInAnotherProcess(const std::function<bool()>& work);

// The kill loop: runs `work` in a child killed before the nth operation of
// each kind (open, write, fsync, rename, link), for n = 1, 2, ... until the
// child ends unkilled, and calls `afterKill` with the fault after each
// kill. Returns the number of kills.
int killAtEveryOperation(const std::function<void()>& work,
                         const std::function<void(const std::string& fault)>& afterKill);

// A folder that a work writes, with the hidden files that it is to hold
// after every run (locks, temporaries of a writer still at work).
struct WrittenFolder {
    std::filesystem::path folder;
    std::vector<std::string> hidden;
};

// The kill loop of a work that leaves nothing behind: after every kill
// the work runs again, unkilled, and each folder must then hold its hidden
// files only. Returns the kills and how many of them had left something.
struct KillLoopCount {
    int kills = 0;
    int leftSomething = 0;
};
KillLoopCount expectTheNextRunLeavesNothing(const std::function<void()>& work,
                                            const std::vector<WrittenFolder>& folders);

// The process id of a process that has ended (and no other has taken it
// since, on any machine the tests run on within the test's short time).
pid_t endedProcessId();

// A child process that waits until the object goes, as a writer still at
// work would.
class RunningProcess {
  public:
    RunningProcess();
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    pid_t id() const { return pid_; }

  private:
    pid_t pid_;
};

// The name of a temporary file of `target` that the writer `writer` of
// this computer left, as AtomicFileWriter names them.
std::string temporaryName(const std::string& target, pid_t writer);

// The hidden (dot) files of a folder, sorted.
std::vector<std::string> hiddenFiles(const std::filesystem::path& folder);

}  // namespace testsupport
