// The store file around a run: a read-only store is left alone; a run
// killed midway leaves the store whole and its leftovers go with the next
// run; a run that finds the store locked says so and waits; a failed run
// leaves the store exactly as it was; a store left aside is put back first.
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "platform/FileLock.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

class StoreSafety : public Reception {
  protected:
    // A household store of two records.
    void writeStore() {
        std::string first = record(2), second = record(2);
        first.replace(4, 10, "0000000001");
        second.replace(4, 10, "0000000002");
        before_ = file({first, second});
        testsupport::writeFile(storeFile(2), before_);
    }

    std::vector<std::string> dataFolder() const {
        return testsupport::listFolder(root_.folder("DATA"));
    }
    // The DATA folder holds the store and its lock file, nothing else.
    void expectOnlyStoreAndLock() const {
        EXPECT_EQ(dataFolder(),
                  (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
    }

    static ino_t inodeOf(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    std::string before_;
};

TEST_F(StoreSafety, ReadOnlyStoreFailsTheRunAndStaysAsItWas) {
    writeStore();
    ::chmod(storeFile(2).c_str(), 0444);
    EXPECT_EQ(receive(2, file({record(2), record(2)})), 5);
    EXPECT_EQ(store(2), before_);
    expectOnlyStoreAndLock();
    EXPECT_NE(readLog(2).find(
                  "\r\n    ■ 調査票データ書き込みエラー  --- [../DATA/CyosaData_SE.txt] \r\n"),
              std::string::npos)
        << readLog(2);
    EXPECT_EQ(sysLog().back(),
              sysLogLine("End", "C0010", "受付処理・世帯票データチェック [ファイルＩ／Ｏエラー]"));
}

// Killed at every file step in turn, a run leaves the store with its old
// bytes or with the run's records; the next run clears what it left.
TEST_F(StoreSafety, KilledRunLeavesTheStoreWholeAndTheNextRunTidiesUp) {
    testsupport::writeFile(inputPath(), file({record(2), recordWithWarning(2)}));
    writeStore();
    ASSERT_EQ(run({"1", "2", inputPath()}), 1);
    const std::string received = store(2);

    std::vector<std::string> killPoints = {"link:1", "fsync:1", "fsync:2", "rename:1", "rename:2"};
    for (int n = 1; n <= 3; ++n) killPoints.push_back("open:" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) killPoints.push_back("write:" + std::to_string(n));
    bool temporaryLeft = false;
    for (const std::string& point : killPoints) {
        SCOPED_TRACE(point);
        writeStore();
        const int exitCode = run({"1", "2", inputPath()}, point + ":kill");
        const std::string after = store(2);
        if (exitCode != -1) {
            EXPECT_EQ(exitCode, 1) << "not killed: the run ends normally";
            EXPECT_EQ(after, received);
        } else {
            EXPECT_TRUE(after == before_ || after == received) << "the store is whole";
        }
        for (const std::string& name : dataFolder())
            temporaryLeft |= name.starts_with(".CyosaData_SE.txt.tmp-");

        const std::size_t lines = storeLines(2).size();
        EXPECT_EQ(receive(2, file({record(2)}), "next.txt"), 0);
        EXPECT_EQ(storeLines(2).size(), lines + 1);
        expectOnlyStoreAndLock();
    }
    EXPECT_TRUE(temporaryLeft) << "some kill left a temporary store file";
}

TEST_F(StoreSafety, RunThatFindsTheStoreLockedSaysSoAndWaits) {
    writeStore();
    testsupport::writeFile(inputPath(), file({record(2)}));
    platform::FileLock held;
    ASSERT_TRUE(held.acquire(storeFile(2).string()));
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t pid = start({"1", "2", inputPath()}, "", errPipe[1]);
    ::close(errPipe[1]);
    ASSERT_GT(pid, 0);

    const std::string expected = testsupport::sj(
        "    ■ 調査票データファイルのロック待ち   --- [../DATA/CyosaData_SE.txt] \r\n");
    std::string said;
    pollfd readable{errPipe[0], POLLIN, 0};
    while (said.size() < expected.size() && ::poll(&readable, 1, 60'000) == 1) {
        char buffer[256];
        const ssize_t n = ::read(errPipe[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(said, expected);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "still waiting";
    EXPECT_EQ(store(2), before_);

    held.release();
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    char more = 0;
    EXPECT_EQ(::read(errPipe[0], &more, 1), 0) << "said once";
    ::close(errPipe[0]);
    EXPECT_EQ(storeLines(2).size(), 3u);
}

// A run that fails leaves the store byte for byte and inode for inode as it
// was, whether its backup was linked or copied.
TEST_F(StoreSafety, FailedRunLeavesTheStoreExactlyWithEitherBackup) {
    // A third line numbered 4: the run's first record finds its number taken.
    std::string taken = record(2);
    taken.replace(4, 10, "0000000004");
    testsupport::writeFile(inputPath(), file({record(2), record(2)}));
    for (const char* fault : {"", "link:1"}) {
        SCOPED_TRACE(fault);
        writeStore();
        const std::string withTaken = before_ + file({taken});
        testsupport::writeFile(storeFile(2), withTaken);
        const ino_t storeInode = inodeOf(storeFile(2).string());
        EXPECT_EQ(run({"1", "2", inputPath()}, fault), 4);
        EXPECT_EQ(store(2), withTaken);
        EXPECT_EQ(inodeOf(storeFile(2).string()), storeInode);
        expectOnlyStoreAndLock();
    }
}

// A store that a reception screen set aside and never put back (it ended
// midway) is the store this run adds to.
TEST_F(StoreSafety, RunPutsBackAStoreLeftAsideBeforeStoring) {
    writeStore();
    std::filesystem::rename(storeFile(2), storeFile(2).string() + ".bak");
    EXPECT_EQ(receive(2, file({record(2)})), 0);
    EXPECT_EQ(storeLines(2).size(), 3u);
    expectOnlyStoreAndLock();
}

}  // namespace
}  // namespace rtest
