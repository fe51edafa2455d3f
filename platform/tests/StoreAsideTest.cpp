// A store set aside and put back: a backup alone becomes the store again,
// a store found in its place is kept under its own name, never replaced,
// and a failed rename leaves both where they were.
#include "platform/StoreAside.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using Outcome = platform::PutBack::Outcome;
using testsupport::readFile;
using testsupport::writeFile;

class StoreAside : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1); }
    void TearDown() override {
        platform::fault::reset();
        ::unsetenv("TZSYS_FIXED_TIME");
    }
    std::vector<std::string> files() const { return testsupport::listFolder(dir_.path()); }
    // Without the lock files.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names = files();
        std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
        return names;
    }
    testsupport::TempDir dir_;
};

TEST_F(StoreAside, ABackupComesBackAndAStoreInItsPlaceIsKept) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;  // file, bytes
        const char* asked;                                        // the store's name asked for
        Outcome outcome;
        std::vector<std::string> after;
        const char* store;  // the store's bytes afterwards
    } cases[] = {
        {"no backup", {{"S.txt", "store"}}, "S.txt", Outcome::None, {"S.txt"}, "store"},
        {"backup alone",
         {{"S.txt.bak", "backup"}},
         "S.txt",
         Outcome::Restored,
         {"S.txt"},
         "backup"},
        {"backup and store",
         {{"S.txt", "unfinished"}, {"S.txt.bak", "backup"}},
         "S.txt",
         Outcome::KeptBoth,
         {"S.txt", "S.txt.interrupted-20240102030405"},
         "backup"},
        {"a kept name already taken",
         {{"S.txt", "unfinished"},
          {"S.txt.bak", "backup"},
          {"S.txt.interrupted-20240102030405", "x"}},
         "S.txt",
         Outcome::KeptBoth,
         {"S.txt", "S.txt.interrupted-20240102030405", "S.txt.interrupted-20240102030405-2"},
         "backup"},
        {"another letter case",
         {{".s.TXT.lock", ""}, {"s.TXT.bak", "backup"}},
         "S.txt",
         Outcome::Restored,
         {"s.TXT"},
         "backup"},
        {"another letter case, no store's (no lock beside it)",
         {{"s.TXT.bak", "backup"}},
         "S.txt",
         Outcome::None,
         {"s.TXT.bak"},
         "backup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : files()) std::filesystem::remove(dir_ / name);
        for (const auto& [name, bytes] : c.before) writeFile(dir_ / name, bytes);
        const platform::PutBack back = platform::putStoreBack((dir_ / c.asked).string());
        EXPECT_EQ(back.outcome, c.outcome);
        EXPECT_EQ(dataFiles(), c.after);
        EXPECT_EQ(readFile(dir_ / c.after.front()), c.store);
        if (c.outcome == Outcome::KeptBoth) {
            EXPECT_EQ(readFile(back.keptNative), "unfinished");
        }
    }
}

TEST_F(StoreAside, AFailedRenameLeavesBothWhereTheyWere) {
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        writeFile(dir_ / "S.txt", "unfinished");
        writeFile(dir_ / "S.txt.bak", "backup");
        platform::fault::failNth(platform::fault::Op::Rename, failing);
        EXPECT_TRUE(platform::putStoreBack((dir_ / "S.txt").string()).failed());
        platform::fault::reset();
        // The second rename failing leaves the store kept aside and the
        // backup: the next holder of the lock puts the backup back.
        EXPECT_EQ(readFile(dir_ / "S.txt.bak"), "backup");
        EXPECT_EQ(std::filesystem::exists(dir_ / "S.txt"), failing == 1);
        EXPECT_EQ(platform::putStoreBack((dir_ / "S.txt").string()).failed(), false);
        EXPECT_EQ(readFile(dir_ / "S.txt"), "backup");
        for (const std::string& name : files()) std::filesystem::remove(dir_ / name);
    }
}

TEST_F(StoreAside, OnlyTheHolderOfTheStoresLockPutsItBack) {
    writeFile(dir_ / "S.txt.bak", "backup");
    const std::string store = (dir_ / "S.txt").string();
    platform::FileLock lock;
    EXPECT_EQ(platform::recoverSetAsideStore(lock, store).outcome, Outcome::None);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "S.txt.bak"));
    ASSERT_TRUE(lock.acquire(store));
    EXPECT_EQ(platform::recoverSetAsideStore(lock, store).outcome, Outcome::Restored);
    EXPECT_EQ(readFile(dir_ / "S.txt"), "backup");
}

}  // namespace

// A copy of the store's name in another letter case (from another system)
// is not the store while it is set aside: every writer meets the store
// under its own name and lock, a recovery puts it back there, and the copy
// stays as it was.
TEST_F(StoreAside, AStoreSetAsideKeepsItsNameBesideACopyInAnotherLetterCase) {
    for (const char* asked : {"S.txt", "S.TXT"}) {
        SCOPED_TRACE(asked);
        for (const std::string& name : files()) std::filesystem::remove(dir_ / name);
        writeFile(dir_ / "S.txt", "store");
        platform::FileLock reception;  // a store is set aside under its lock
        ASSERT_TRUE(reception.acquire((dir_ / "S.txt").string()));
        ASSERT_TRUE(platform::setStoreAside((dir_ / "S.txt").string()));
        reception.release();
        writeFile(dir_ / "s.txt", "copy");
        const std::string store = (dir_ / asked).string();
        EXPECT_EQ(platform::resolveForWrite(store), (dir_ / "S.txt").string());
        EXPECT_FALSE(platform::resolveExisting(store));
        platform::FileLock lock;
        ASSERT_TRUE(lock.acquire(store));
        EXPECT_EQ(platform::recoverSetAsideStore(lock, store).outcome, Outcome::Restored);
        EXPECT_EQ(files(), (std::vector<std::string>{".S.txt.lock", "S.txt", "s.txt"}));
        EXPECT_EQ(readFile(dir_ / "S.txt"), "store");
        EXPECT_EQ(readFile(dir_ / "s.txt"), "copy");
    }
}
