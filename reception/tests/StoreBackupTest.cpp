// The run's backup of the store, in process: a hard link to the store where
// one can be had, a copy where not; either gives the store back exactly
// when a run that replaced it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "RunState.h"
#include "StoreBackup.h"
#include "platform/AtomicFile.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/Processes.h"
#include "testsupport/SpecialNodes.h"

namespace rtest {
namespace {

namespace fault = platform::fault;

class StoreBackupTest : public ::testing::Test {
  protected:
    StoreBackupTest() { state_.storePath = "../DATA/CyosaData_SE.txt"; }
    void TearDown() override { fault::reset(); }

    std::string store() const { return (root_.folder("DATA") / "CyosaData_SE.txt").string(); }
    std::string backup() const { return store() + ".savfil"; }
    std::vector<std::string> dataFolder() const {
        return testsupport::listFolder(root_.folder("DATA"));
    }
    static ino_t inodeOf(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    testsupport::InstallRoot root_;
    testsupport::CurrentFolder bin_{root_.bin()};
    reception::RunState state_;
};

TEST_F(StoreBackupTest, LinkedOrCopiedTheBackupGivesTheStoreBackExactly) {
    const std::string oldBytes = "old records\r\n", newBytes = "new records\r\n";
    const struct {
        const char* what;
        bool linkFails, failed, storeChanged;
        const std::string& storeAfter;
        bool oldInodeAfter;  // the store file is the one from before the run
    } cases[] = {
        {"linked, failed run", false, true, true, oldBytes, true},
        {"copied, failed run", true, true, true, oldBytes, false},
        {"linked, run ended well", false, false, true, newBytes, false},
        {"copied, failed before the store changed", true, true, false, oldBytes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(store(), oldBytes);
        const ino_t oldInode = inodeOf(store());
        if (c.linkFails) fault::failNth(fault::Op::Link, 1);
        reception::StoreBackup run;
        ASSERT_EQ(run.begin(state_), 0);
        EXPECT_EQ(testsupport::readFile(backup()), oldBytes);
        EXPECT_EQ(inodeOf(backup()) == oldInode, !c.linkFails) << "a link is the store's inode";
        if (c.storeChanged) {
            ASSERT_TRUE(platform::replaceFileContents(store(), newBytes));
        }

        run.finish(c.failed, c.storeChanged);
        EXPECT_EQ(testsupport::readFile(store()), c.storeAfter);
        EXPECT_EQ(inodeOf(store()) == oldInode, c.oldInodeAfter);
        EXPECT_EQ(dataFolder(),
                  (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
    }
}

TEST_F(StoreBackupTest, EarlierBackupAndItsCopiesLeftByAKilledRunGo) {
    testsupport::writeFile(store(), "records\r\n");
    testsupport::writeFile(backup(), "a killed run's backup\r\n");
    testsupport::writeFile(
        root_.folder("DATA") /
            testsupport::temporaryName("CyosaData_SE.txt.savfil", testsupport::endedProcessId()),
        "part");
    reception::StoreBackup run;
    ASSERT_EQ(run.begin(state_), 0);
    EXPECT_EQ(inodeOf(backup()), inodeOf(store()));
    EXPECT_EQ(dataFolder(), (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt",
                                                      "CyosaData_SE.txt.savfil"}));
    run.finish(false, false);
    EXPECT_EQ(testsupport::readFile(store()), "records\r\n");
}

// A backup's name that leads to something other than a regular file (a
// device, a fifo, a socket, a folder) is never replaced nor removed: the run
// stores nothing and the node stays as it was.
TEST_F(StoreBackupTest, ABackupNameLeadingToANodeFailsTheRunAndKeepsTheNode) {
    testsupport::writeFile(store(), "records\r\n");
    ASSERT_TRUE(platform::FileLock().acquire(store()));  // its lock file, made once
    int made = 0;
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            SCOPED_TRACE(testsupport::nameOf(kind) + " " + testsupport::nameOf(reach));
            const testsupport::NodeBehindName node(root_.folder("DATA"), "CyosaData_SE.txt.savfil",
                                                   kind, reach);
            const std::string before = node.state();
            reception::StoreBackup run;
            EXPECT_EQ(run.begin(state_), 5);
            run.finish(true, false);
            EXPECT_EQ(node.state(), before);
            EXPECT_EQ(testsupport::readFile(store()), "records\r\n");
            // The next case's node in a folder of its own.
            std::filesystem::rename(root_.folder("DATA") / "nodes",
                                    root_.root() / ("nodes" + std::to_string(++made)));
            std::filesystem::remove(backup());
        }
    }
}

}  // namespace
}  // namespace rtest
