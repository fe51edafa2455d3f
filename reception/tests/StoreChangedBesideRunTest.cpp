// A program that does not take the store's lock changes the store while a
// run receives into it (after the run has read it, before it writes it):
// the run fails with its store message and exit code, and leaves the store
// exactly as that program left it, with nothing of its own beside it. The
// run stands still meanwhile, so the change falls between its read and its
// write however busy the machine is. (reception_store_change_bench runs
// such changes at random moments.)
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

namespace fs = std::filesystem;

// Records enough for the run to go on checking after the change.
constexpr int kReceived = 100;

class StoreChangedBesideRun : public Reception {
  protected:
    // The run is stopped midway by tracing it: where that is refused, the
    // test cannot be made here.
    void SetUp() override {
        if (const std::optional<std::string> why = whyTracingIsRefused())
            GTEST_SKIP() << "tracing a child is refused here (" << *why << ")";
    }

    static std::string numberedRecord(int n) {
        std::string line = record(2);
        line.replace(4, 10, std::to_string(1'000'000'000 + n).substr(0, 10));
        return line;
    }
    static std::string lines(int first, int count) {
        std::vector<std::string> made;
        for (int n = first; n < first + count; ++n) made.push_back(numberedRecord(n));
        return file(made);
    }

    // The temporary file of the run's store, there from the run's open of
    // the store to its write.
    bool runHasTheStoreOpen() const {
        for (const std::string& name : testsupport::listFolder(root_.folder("DATA")))
            if (name.starts_with(".CyosaData_SE.txt.tmp-")) return true;
        return false;
    }

    // The run has read its store through and keeps the records it adds:
    // the file in memory that holds them is open.
    static bool runIsAdding(pid_t run) {
        const fs::path fds = "/proc/" + std::to_string(run) + "/fd";
        std::error_code ignored;
        for (const auto& fd : fs::directory_iterator(fds, ignored))
            if (fs::read_symlink(fd.path(), ignored).string().starts_with("/memfd:added-lines"))
                return true;
        return false;
    }

    // Lets the traced run, stopped at its start, go on up to its creation
    // of the file in memory that keeps the records it adds: it has read its
    // store through, and has not yet checked its second record. It leaves
    // the run stopped there (SIGSTOP), no longer traced. False, with the
    // run ended, when it never got there.
    static bool stopOnceAdding(pid_t run) {
        int status = 0;
        const auto ended = [&] {
            if (::waitpid(run, &status, WNOHANG) == 0) {
                ::kill(run, SIGKILL);
                ::waitpid(run, &status, 0);
            }
            return false;
        };
        if (::waitpid(run, &status, 0) != run) return false;
        if (!WIFSTOPPED(status)) return false;
        // The run goes with this process should it end midway.
        constexpr long kOptions = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
        if (::ptrace(PTRACE_SETOPTIONS, run, nullptr, kOptions) != 0) return ended();
        // Syscall stops carry 0x80 beside SIGTRAP; any other stop is a
        // signal, passed on to the run.
        constexpr int kSyscallStop = SIGTRAP | 0x80;
        int signal = 0;
        bool inMemfdCreate = false;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, run, nullptr, signal) != 0) return ended();
            if (::waitpid(run, &status, 0) != run) return false;
            if (!WIFSTOPPED(status)) return false;
            signal = WSTOPSIG(status) == kSyscallStop ? 0 : WSTOPSIG(status);
            if (signal != 0) continue;
            __ptrace_syscall_info call{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, run, sizeof call, &call) <= 0) return ended();
            if (call.op == PTRACE_SYSCALL_INFO_ENTRY)
                inMemfdCreate = call.entry.nr == SYS_memfd_create;
            else if (call.op == PTRACE_SYSCALL_INFO_EXIT && inMemfdCreate && runIsAdding(run))
                break;
        }
        // The stop is pending before the tracer lets go: the run takes it
        // on its way out of the call.
        ::kill(run, SIGSTOP);
        if (::ptrace(PTRACE_DETACH, run, nullptr, 0) != 0) return ended();
        if (::waitpid(run, &status, WUNTRACED) != run) return false;
        return WIFSTOPPED(status) || ended();
    }

    // Starts a run, stops it once it has read the store and makes `change`
    // while it stands still, then lets it go on: the run's exit code, or -1
    // when it was not stopped between its read of the store and its write.
    int runBeside(const std::function<void(const fs::path&)>& change) {
        testsupport::writeFile(inputPath(), lines(0, kReceived));
        const pid_t run = startTraced({"1", "2", inputPath()});
        if (run <= 0 || !stopOnceAdding(run)) return -1;
        // Its temporary file there, the run has not written its store.
        const bool betweenReadAndWrite = runHasTheStoreOpen();
        if (betweenReadAndWrite) change(storeFile(2));
        ::kill(run, SIGCONT);
        int status = 0;
        ::waitpid(run, &status, 0);
        if (!betweenReadAndWrite) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
};

TEST_F(StoreChangedBesideRun, RunFailsAndLeavesTheStoreAsTheOtherProgramLeftIt) {
    const struct {
        const char* what;
        bool storeBefore;
        std::function<void(const fs::path&)> change;
    } changes[] = {
        {"lines appended", true,
         [](const fs::path& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << lines(50'000, 100);
         }},
        {"another file of the same size renamed over it", true,
         [](const fs::path& path) {
             const fs::path other = path.parent_path() / "other.txt";
             testsupport::writeFile(other, lines(60'000, 200));
             fs::rename(other, path);
         }},
        {"cut short", true,
         [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 4); }},
        {"created where there was none", false,
         [](const fs::path& path) { testsupport::writeFile(path, lines(70'000, 3)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        fs::remove(storeFile(2));
        if (c.storeBefore) testsupport::writeFile(storeFile(2), lines(1, 200));
        std::string left;
        const int exitCode = runBeside([&](const fs::path& path) {
            c.change(path);
            left = store(2);
        });
        ASSERT_NE(exitCode, -1) << "the run was not stopped between its read and its write";
        EXPECT_EQ(exitCode, 5);
        EXPECT_TRUE(store(2) == left) << "the store holds " << store(2).size() << " bytes, not the "
                                      << left.size() << " left by the change";
        EXPECT_EQ(testsupport::listFolder(root_.folder("DATA")),
                  (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
        EXPECT_NE(readLog(2).find(
                      "\r\n    ■ 調査票データ書き込みエラー  --- [../DATA/CyosaData_SE.txt] \r\n"),
                  std::string::npos)
            << readLog(2);
    }
}

}  // namespace
}  // namespace rtest
