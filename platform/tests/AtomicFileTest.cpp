#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FaultInjection.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using platform::AtomicFileWriter;
namespace fault = platform::fault;

class AtomicFile : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string target = (dir / "TZ_HS.dat").string();
    const std::string original = testsupport::crlf({"old record 1", "old record 2"});

    void SetUp() override {
        fault::reset();
        testsupport::writeFile(target, original);
    }
    void TearDown() override {
        unsetenv("TZSYS_FAULT");
        fault::reset();
    }

    // The store rewrite of a caller: three records, one write each.
    static bool rewrite(const std::string& path) {
        AtomicFileWriter writer(path);
        return writer.open() && writer.writeLineCrLf("new record 1") &&
               writer.writeLineCrLf("new record 2") && writer.writeLineCrLf("new record 3") &&
               writer.commit();
    }

    void expectUntouched(const std::string& what) const {
        EXPECT_EQ(testsupport::readFile(target), original) << what;
        EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_HS.dat"})
            << what << ": nothing left behind";
    }

    static mode_t modeOf(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST_F(AtomicFile, EveryInjectedFailureLeavesTheTargetAsItWas) {
    const struct {
        fault::Op op;
        int n;
    } faults[] = {
        {fault::Op::Open, 1},  {fault::Op::Write, 1}, {fault::Op::Write, 2},
        {fault::Op::Write, 3}, {fault::Op::Fsync, 1}, {fault::Op::Rename, 1},
    };
    for (const auto& f : faults) {
        fault::failNth(f.op, f.n);
        const std::string what =
            "op " + std::to_string(static_cast<int>(f.op)) + " #" + std::to_string(f.n);
        EXPECT_FALSE(rewrite(target)) << what;
        expectUntouched(what);
    }
    fault::failNth(fault::Op::Write, 4);  // beyond the last write
    EXPECT_TRUE(rewrite(target));
    EXPECT_EQ(testsupport::readFile(target),
              testsupport::crlf({"new record 1", "new record 2", "new record 3"}));
}

TEST_F(AtomicFile, FaultFromTheEnvironmentCountsAgainWhenItChanges) {
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_FALSE(rewrite(target));
    expectUntouched("write:2");
    EXPECT_TRUE(platform::replaceFileContents(target, original)) << "only the 2nd write fails";

    setenv("TZSYS_FAULT", "rename:1", 1);
    EXPECT_FALSE(rewrite(target));
    expectUntouched("rename:1");

    setenv("TZSYS_FAULT", "write:2", 1);  // a new value: counting starts again
    EXPECT_FALSE(rewrite(target));
    expectUntouched("write:2 again");

    setenv("TZSYS_FAULT", "garbage", 1);
    EXPECT_TRUE(rewrite(target));
}

TEST_F(AtomicFile, FailedWriterRefusesToCommit) {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    const std::string temporary = writer.temporaryPath();
    EXPECT_EQ(std::filesystem::path(temporary).filename().string().front(), '.');
    EXPECT_TRUE(platform::listMatching(dir.str(), "*.*") == std::vector<std::string>{"TZ_HS.dat"})
        << "the temporary file is no data file";
    fault::failNth(fault::Op::Write, 1);
    EXPECT_FALSE(writer.write("abc"));
    EXPECT_FALSE(writer.write("def")) << "stays failed";
    EXPECT_FALSE(writer.commit());
    expectUntouched("failed writer");
}

TEST_F(AtomicFile, AbandonAndDestructorRemoveTheTemporaryFile) {
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("partial"));
    }
    expectUntouched("destroyed");
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    writer.abandon();
    EXPECT_FALSE(writer.commit());
    expectUntouched("abandoned");
}

TEST_F(AtomicFile, ModeOfNewAndReplacedFiles) {
    const std::string fresh = (dir / "fresh.txt").string();
    ASSERT_TRUE(platform::replaceFileContents(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    chmod(target.c_str(), 0600);
    ASSERT_TRUE(platform::replaceFileContents(target, "y"));
    EXPECT_EQ(modeOf(target), 0600u) << "a rewrite keeps the permissions";
}

TEST_F(AtomicFile, ReplacesTheFileOfAnotherCase) {
    ASSERT_TRUE(platform::replaceFileContents((dir / "tz_hs.DAT").string(), "new"));
    EXPECT_EQ(testsupport::readFile(target), "new");
    EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_HS.dat"});
}

TEST_F(AtomicFile, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(platform::replaceFileContents((dir / "no" / "x").string(), "x"));
}

TEST_F(AtomicFile, CopyFile) {
    const std::string backup = (dir / "TZ_HS.bak").string();
    ASSERT_TRUE(platform::copyFile(target, backup));
    EXPECT_EQ(testsupport::readFile(backup), original);

    std::string big(300 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    testsupport::writeFile(target, big);
    ASSERT_TRUE(platform::copyFile(target, backup)) << "over an existing file";
    EXPECT_EQ(testsupport::readFile(backup), big);

    EXPECT_FALSE(platform::copyFile((dir / "missing").string(), backup));
    EXPECT_FALSE(platform::copyFile(dir.str(), backup)) << "a folder is no file";
    EXPECT_EQ(testsupport::readFile(backup), big);
}

TEST_F(AtomicFile, CopyNeverOntoItself) {
    const std::string link = (dir / "hardlink").string();
    ASSERT_EQ(::link(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(platform::copyFile(target, target));
    EXPECT_FALSE(platform::copyFile(target, (dir / "tz_hs.dat").string())) << "case variant";
    EXPECT_FALSE(platform::copyFile(target, link)) << "same inode";
    EXPECT_EQ(testsupport::readFile(target), original);
}

TEST_F(AtomicFile, FailedCopyLeavesTheDestinationAndTellsWhy) {
    const std::string backup = (dir / "backup").string();
    testsupport::writeFile(backup, "previous backup");
    const struct {
        fault::Op op;
        int err;
    } faults[] = {{fault::Op::Open, EACCES},
                  {fault::Op::Write, ENOSPC},
                  {fault::Op::Fsync, EIO},
                  {fault::Op::Rename, EACCES}};
    for (const auto& f : faults) {
        fault::failNth(f.op, 1);
        errno = 0;
        EXPECT_FALSE(platform::copyFile(target, backup));
        EXPECT_EQ(errno, f.err) << "op " << static_cast<int>(f.op) << ", after the clean-up";
        EXPECT_EQ(testsupport::readFile(backup), "previous backup");
        EXPECT_EQ(testsupport::listFolder(dir.path()),
                  (std::vector<std::string>{"TZ_HS.dat", "backup"}));
    }
}

TEST_F(AtomicFile, ReadFile) {
    std::string bytes = "stale";
    ASSERT_TRUE(platform::readFile((dir / "tz_hs.dat").string(), bytes));
    EXPECT_EQ(bytes, original);
    EXPECT_FALSE(platform::readFile((dir / "missing").string(), bytes));
    EXPECT_FALSE(platform::readFile(dir.str(), bytes));
    EXPECT_EQ(bytes, "");
}

}  // namespace
