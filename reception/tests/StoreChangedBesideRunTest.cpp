// A program that does not take the store's lock changes the store while a
// run receives into it (after the run has read it, long before it writes
// it): the run fails with its store message and exit code, and leaves the
// store exactly as that program left it, with nothing of its own beside it.
// (reception_store_change_bench runs such changes at random moments.)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

namespace fs = std::filesystem;

// Records enough for the run to check them long after its store is read.
constexpr int kReceived = 3000;

class StoreChangedBesideRun : public Reception {
  protected:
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

    // Starts a run, waits until it has read the store and makes `change`:
    // the run's exit code, or -1 when the run wrote its store before the
    // change was made.
    int runBeside(const std::function<void(const fs::path&)>& change) {
        testsupport::writeFile(inputPath(), lines(0, kReceived));
        const pid_t run = start({"1", "2", inputPath()});
        if (run <= 0) return -2;
        int status = 0;
        bool ended = false;
        // A guard against a run that never gets there, not a measure of time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!runIsAdding(run) && !(ended = ::waitpid(run, &status, WNOHANG) == run)) {
            if (std::chrono::steady_clock::now() > giveUp) ::kill(run, SIGKILL);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const bool changedMidRun = !ended && runHasTheStoreOpen();
        if (changedMidRun) change(storeFile(2));
        // Its temporary file still there after the change, the run looks at
        // the store after it.
        const bool changedBeforeTheWrite = changedMidRun && runHasTheStoreOpen();
        if (!ended) ::waitpid(run, &status, 0);
        if (!changedBeforeTheWrite) return -1;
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
        ASSERT_NE(exitCode, -1) << "the run wrote its store before the change: more records";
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
