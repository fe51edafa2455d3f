/*
 * Forks children to run work that is killed at a chosen file operation, to run a check in another
 * process, or to supply the id of a live or ended process. The kill loops run the work once per
 * fault and look at the files left behind after each kill.
 */
#include "testsupport/Processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/HostName.h"
#include "testsupport/Files.h"

namespace testsupport {

// The fault is set in the child's environment, so the parent's stays as it was. Only death by
// SIGKILL counts; a child that finishes, or ends in another way, gives false.
bool killedMidway(const std::string& fault, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TZSYS_FAULT", fault.c_str(), 1);
        work();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

bool ranInAnotherProcess(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

int killAtEveryOperation(const std::function<void()>& work,
                         const std::function<void(const std::string& fault)>& afterKill) {
    int kills = 0;
    for (const char* op : {"open", "write", "fsync", "rename", "link"}) {
        // Raises n until a run is no longer killed. If "open:3:kill" ends by itself, open has
        // given two kills and the loop goes on with "write:1:kill".
        for (int n = 1;; ++n) {
            const std::string fault = std::string(op) + ":" + std::to_string(n) + ":kill";
            if (!killedMidway(fault, work)) break;
            ++kills;
            afterKill(fault);
        }
    }
    return kills;
}

KillLoopCount expectTheNextRunLeavesNothing(const std::function<void()>& work,
                                            const std::vector<WrittenFolder>& folders) {
    KillLoopCount count;
    count.kills = killAtEveryOperation(work, [&](const std::string& fault) {
        SCOPED_TRACE(fault);
        // Counts a kill once, however many folders differ. This look must come before work() runs
        // again, as that run is expected to clear the leftovers.
        bool left = false;
        for (const WrittenFolder& f : folders) left |= hiddenFiles(f.folder) != f.hidden;
        count.leftSomething += left ? 1 : 0;
        work();
        for (const WrittenFolder& f : folders)
            EXPECT_EQ(hiddenFiles(f.folder), f.hidden) << f.folder;
    });
    return count;
}

pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so its id names no process; unreaped, it would still exist as
    // a zombie.
    return child;
}

RunningProcess::RunningProcess() : pid_(::fork()) {
    if (pid_ == 0) {
        // pause returns after a handled signal, hence the loop.
        for (;;) ::pause();
    }
}

RunningProcess::~RunningProcess() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

// Target "a.txt", writer 123 and host "h" give ".a.txt.tmp-h-123-a1B2c3".
std::string temporaryName(const std::string& target, pid_t writer) {
    return "." + target + ".tmp-" + platform::hostNameForFiles() + "-" + std::to_string(writer) +
           "-a1B2c3";
}

std::vector<std::string> hiddenFiles(const std::filesystem::path& folder) {
    std::vector<std::string> hidden;
    for (std::string& name : listFolder(folder))
        if (name.starts_with(".")) hidden.push_back(std::move(name));
    return hidden;
}

}  // namespace testsupport
