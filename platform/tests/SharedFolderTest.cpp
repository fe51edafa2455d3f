// Two computers on one data folder: each writes the same file and sweeps
// the folder many times while the other does; neither takes away the
// other's running writes, and each removes what its own ended writers left.
// The second computer runs in a process-id namespace of its own, where the
// first one's process ids mean nothing (or, where namespaces are refused,
// as a plain child that only calls itself by another name).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/HostName.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/TempDir.h"

namespace {

constexpr const char* kSecondComputer = "second-computer";
constexpr int kRounds = 150;
// Only a guard against a hang: a side takes a few seconds.
constexpr std::chrono::minutes kHangGuard{10};

struct Side {
    pid_t pid = -1;
    int output = -1;  // the read end of its standard output
};

// Starts `args` with TZSYS_HOST_NAME set to `host` (unset for nullptr).
Side start(const std::vector<std::string>& args, const char* host) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (host)
            ::setenv("TZSYS_HOST_NAME", host, 1);
        else
            ::unsetenv("TZSYS_HOST_NAME");
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    return {pid, out[0]};
}

// Waits for the side's end; its exit status (-1 when it did not end by
// itself) and what it printed.
std::pair<int, std::string> finish(const Side& side, std::chrono::steady_clock::time_point giveUp) {
    int status = 0;
    while (::waitpid(side.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(side.pid, SIGKILL);
            ::waitpid(side.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(side.output, buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(side.output);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

bool ownProcessIdNamespaceWorks(const std::vector<std::string>& unshare) {
    std::vector<std::string> probe = unshare;
    probe.push_back("true");
    const Side side = start(probe, nullptr);
    return side.pid > 0 && finish(side, std::chrono::steady_clock::now() + kHangGuard).first == 0;
}

TEST(SharedDataFolder, TwoComputersWritingAndSweepingLoseNoCommitAndLeaveNothing) {
    ASSERT_NE(platform::hostNameForFiles(), kSecondComputer);
    const testsupport::TempDir dir;
    const std::vector<std::string> work = {TZ_SHARED_FOLDER_WRITER, dir.str(),
                                           std::to_string(kRounds)};
    std::vector<std::string> second = {"unshare", "--pid", "--fork", "--mount-proc"};
    if (ownProcessIdNamespaceWorks(second)) {
        std::printf("[   NOTE   ] the second computer has a process-id namespace of its own\n");
    } else {
        std::printf("[   NOTE   ] unshare refused: the second computer is a plain child\n");
        second.clear();
    }
    second.insert(second.end(), work.begin(), work.end());

    const Side here = start(work, nullptr);
    const Side there = start(second, kSecondComputer);
    ASSERT_GT(here.pid, 0);
    ASSERT_GT(there.pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    const auto [hereStatus, herePrinted] = finish(here, giveUp);
    const auto [thereStatus, therePrinted] = finish(there, giveUp);

    // "<committed> <failed>" of each side.
    const std::string allCommitted = std::to_string(kRounds) + " 0\n";
    EXPECT_EQ(herePrinted, allCommitted) << "this computer";
    EXPECT_EQ(therePrinted, allCommitted) << "the second computer";
    EXPECT_EQ(hereStatus, 0);
    EXPECT_EQ(thereStatus, 0);
    EXPECT_EQ(testsupport::hiddenFiles(dir.path()), std::vector<std::string>{})
        << "temporary files of ended writers";
    EXPECT_EQ(testsupport::readFile(dir / "TZ_SE.dat").size(), 5u * 4096u);
}

}  // namespace
