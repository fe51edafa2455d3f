/*
 * Tests that a file is replaced as a whole or not at all: new bytes gather in a temporary file and
 * reach the target's name only at the commit. The fixture starts each test with one known file in
 * its folder and with no fault armed. Tests then provoke failures, by injected faults, the
 * TZSYS_FAULT variable, permissions or unusable paths, and compare the contents, the folder
 * listing and, where it matters, mode, inode or errno. The listing is what shows a forgotten
 * temporary file.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FaultInjection.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using platform::AtomicFileWriter;
namespace fault = platform::fault;

// Faults are armed through free functions, not on a writer, so one left over could strike in the
// next test; both SetUp and TearDown therefore reset them.
class AtomicFile : public ::testing::Test {
  protected:
    // Must stay declared before target, whose initializer uses it.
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
        // The chain stops at the first step that fails, so commit is not reached after a failed
        // write. The writer is destroyed on return, before a caller looks at the folder.
        AtomicFileWriter writer(path);
        return writer.open() && writer.writeLineCrLf("new record 1") &&
               writer.writeLineCrLf("new record 2") && writer.writeLineCrLf("new record 3") &&
               writer.commit();
    }

    // Holds only while the target is the folder's sole entry; tests that add files there compare
    // the listing themselves.
    void expectUntouched(const std::string& what) const {
        EXPECT_EQ(testsupport::readFile(target), original) << what;
        EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_HS.dat"})
            << what << ": nothing left behind";
    }

    static mode_t modeOf(const std::string& path) {
        struct stat st;
        // A failed stat gives 0, which matches none of the modes the tests expect.
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST_F(AtomicFile, EveryInjectedFailureLeavesTheTargetAsItWas) {
    // These are the steps of rewrite in order, with n counting the calls of one kind: three
    // records make writes 1 to 3. Each round leaves the target as it was, so the next can start
    // from it.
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
    // Success here shows that the failures above came from the call that was armed, not from
    // arming a fault as such.
    fault::failNth(fault::Op::Write, 4);  // beyond the last write
    EXPECT_TRUE(rewrite(target));
    EXPECT_EQ(testsupport::readFile(target),
              testsupport::crlf({"new record 1", "new record 2", "new record 3"}));
}

TEST_F(AtomicFile, FaultFromTheEnvironmentCountsAgainWhenItChanges) {
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_FALSE(rewrite(target));
    expectUntouched("write:2");
    // The count runs on while the variable keeps its value: the second write has already passed,
    // so this one goes through. It writes the original bytes, which the later checks compare with.
    EXPECT_TRUE(platform::replaceFileContents(target, original)) << "only the 2nd write fails";

    setenv("TZSYS_FAULT", "rename:1", 1);
    EXPECT_FALSE(rewrite(target));
    expectUntouched("rename:1");

    // The value was used before, but it differs from the "rename:1" just ahead of it, and that
    // change is what restarts the count.
    setenv("TZSYS_FAULT", "write:2", 1);  // a new value: counting starts again
    EXPECT_FALSE(rewrite(target));
    expectUntouched("write:2 again");

    // A value that names no operation arms nothing. This case comes last because it does replace
    // the target.
    setenv("TZSYS_FAULT", "garbage", 1);
    EXPECT_TRUE(rewrite(target));
}

TEST_F(AtomicFile, FailedWriterRefusesToCommit) {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    const std::string temporary = writer.temporaryPath();
    EXPECT_EQ(std::filesystem::path(temporary).filename().string().front(), '.');
    // Must run while the writer is open, as the temporary file has to exist for the pattern to
    // pass it over.
    EXPECT_TRUE(platform::listMatching(dir.str(), "*.*") == std::vector<std::string>{"TZ_HS.dat"})
        << "the temporary file is no data file";
    fault::failNth(fault::Op::Write, 1);
    EXPECT_FALSE(writer.write("abc"));
    // The fault was armed for one write only, so this second refusal comes from the writer's own
    // state.
    EXPECT_FALSE(writer.write("def")) << "stays failed";
    EXPECT_FALSE(writer.commit());
    // The writer is still in scope, so the temporary file must be gone before its destructor runs.
    expectUntouched("failed writer");
}

// Ranges of another open file go between written bytes in order, whether
// the kernel copies them (same file system) or they pass through a buffer
// (from another file system, where the kernel refuses); a source that
// turns out shorter, or an injected write failure, fails the writer.
TEST_F(AtomicFile, CopiesRangesOfAnOpenFileInOrder) {
    // A folder apart from dir, so that the source file does not show up in the listing of
    // expectUntouched.
    const testsupport::TempDir sameFileSystem;
    std::vector<std::string> folders = {sameFileSystem.str()};
    std::error_code otherFileSystem;
    if (std::filesystem::is_directory("/dev/shm", otherFileSystem)) folders.push_back("/dev/shm");
    for (const std::string& folder : folders) {
        // /dev/shm is shared by all processes, so the process id keeps test runs at the same time
        // apart.
        const std::string sourcePath = folder + "/copy-source-" + std::to_string(::getpid());
        testsupport::writeFile(sourcePath, "0123456789" + std::string(300000, 'x') + "tail");
        const int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(source, 0) << folder;
        const struct {
            std::uint64_t offset, length;
            bool copied;
        } copies[] = {{2, 3, true}, {300010, 4, true}, {10, 300000, true}, {300012, 3, false}};
        for (const auto& c : copies) {
            fault::reset();
            AtomicFileWriter writer(target);
            ASSERT_TRUE(writer.open());
            writer.write("<");
            const bool copied = writer.copyFrom(source, c.offset, c.length);
            // The results of both plain writes are ignored on purpose: after the copy that fails,
            // commit below has to report it even though another write was tried in between.
            writer.write(">");
            const std::string what = folder + " at " + std::to_string(c.offset);
            EXPECT_EQ(copied, c.copied) << what;
            EXPECT_EQ(writer.commit(), c.copied) << what;
            if (c.copied)
                EXPECT_EQ(testsupport::readFile(target),
                          "<" + testsupport::readFile(sourcePath).substr(c.offset, c.length) + ">")
                    << what;
            else
                expectUntouched(what);
            testsupport::writeFile(target, original);
        }
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        // Nothing has been written yet, so the first write belongs to copyFrom and the fault
        // strikes there.
        fault::failNth(fault::Op::Write, 1);
        EXPECT_FALSE(writer.copyFrom(source, 0, 10)) << folder;
        EXPECT_FALSE(writer.commit()) << folder;
        expectUntouched(folder + ": injected failure");
        ::close(source);
        // No TempDir cleans up /dev/shm, so the source is removed by hand.
        std::filesystem::remove(sourcePath);
    }
}

TEST_F(AtomicFile, AbandonAndDestructorRemoveTheTemporaryFile) {
    {
        // The block ends the writer's life without a commit or an abandon, so the destructor alone
        // has to clean up.
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("partial"));
    }
    expectUntouched("destroyed");
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    writer.abandon();
    EXPECT_FALSE(writer.commit());
    // Checked before the writer goes out of scope, so abandon itself must have removed the file.
    expectUntouched("abandoned");
}

TEST_F(AtomicFile, ModeOfNewAndReplacedFiles) {
    const std::string fresh = (dir / "fresh.txt").string();
    ASSERT_TRUE(platform::replaceFileContents(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    // 0600 differs from the 0644 of a new file, so a rewrite that gave the target a fresh file's
    // mode would show.
    chmod(target.c_str(), 0600);
    ASSERT_TRUE(platform::replaceFileContents(target, "y"));
    EXPECT_EQ(modeOf(target), 0600u) << "a rewrite keeps the permissions";
}

TEST_F(AtomicFile, ReplacesTheFileOfAnotherCase) {
    // The name is looked up without regard to case, and the spelling already on disk stays: no
    // second file "tz_hs.DAT" appears.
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
    // As 7 is odd, i * 7 runs through all 256 byte values in every 256 bytes, NUL, CR and LF among
    // them, so a copy that treated the data as text would be caught.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    testsupport::writeFile(target, big);
    ASSERT_TRUE(platform::copyFile(target, backup)) << "over an existing file";
    EXPECT_EQ(testsupport::readFile(backup), big);

    EXPECT_FALSE(platform::copyFile((dir / "missing").string(), backup));
    EXPECT_FALSE(platform::copyFile(dir.str(), backup)) << "a folder is no file";
    // The refused copies above name this backup as their destination, and it must still hold the
    // bytes of the last good copy.
    EXPECT_EQ(testsupport::readFile(backup), big);
}

TEST_F(AtomicFile, CopyNeverOntoItself) {
    const std::string link = (dir / "hardlink").string();
    // A hard link has a path of its own but the same inode, so comparing paths would not reveal
    // that source and destination are one file.
    ASSERT_EQ(::link(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(platform::copyFile(target, target));
    EXPECT_FALSE(platform::copyFile(target, (dir / "tz_hs.dat").string())) << "case variant";
    EXPECT_FALSE(platform::copyFile(target, link)) << "same inode";
    EXPECT_EQ(testsupport::readFile(target), original);
}

TEST_F(AtomicFile, FailedCopyLeavesTheDestinationAndTellsWhy) {
    const std::string backup = (dir / "backup").string();
    testsupport::writeFile(backup, "previous backup");
    // Each operation is paired with the errno its injected failure is expected to report. Removing
    // the temporary file makes system calls of its own, and these must not overwrite that value.
    const struct {
        fault::Op op;
        int err;
    } faults[] = {{fault::Op::Open, EACCES},
                  {fault::Op::Write, ENOSPC},
                  {fault::Op::Fsync, EIO},
                  {fault::Op::Rename, EACCES}};
    for (const auto& f : faults) {
        fault::failNth(f.op, 1);
        // Cleared so that a value left from the round before cannot pass for this one's.
        errno = 0;
        EXPECT_FALSE(platform::copyFile(target, backup));
        EXPECT_EQ(errno, f.err) << "op " << static_cast<int>(f.op) << ", after the clean-up";
        EXPECT_EQ(testsupport::readFile(backup), "previous backup");
        EXPECT_EQ(testsupport::listFolder(dir.path()),
                  (std::vector<std::string>{"TZ_HS.dat", "backup"}));
    }
}

TEST_F(AtomicFile, ReadOnlyTargetIsNeverReplaced) {
    const std::string source = (dir / "source").string();
    testsupport::writeFile(source, "other bytes");
    const struct {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so writers with
        // different signatures fit in one table.
        bool (*write)(const std::string& target, const std::string& source);
    } writers[] = {
        {"writer", [](const std::string& t, const std::string&) { return rewrite(t); }},
        {"replace", [](const std::string& t,
                       const std::string&) { return platform::replaceFileContents(t, "new"); }},
        {"copy",
         [](const std::string& t, const std::string& s) { return platform::copyFile(s, t); }},
        {"ini",
         [](const std::string& t, const std::string&) {
             return platform::writeIniValue(t, "DIR", "DATA", "\\DATA") ==
                    platform::IniWriteStatus::Ok;
         }},
    };
    // None of these modes has the owner's write bit. A rename needs permission on the folder, not
    // on the file it replaces, so the refusal must come from a check of the target's mode. In
    // messages the mode appears in decimal: 0444 reads as 292.
    for (const mode_t mode : {0444, 0555, 0044}) {
        ::chmod(target.c_str(), mode);
        for (const auto& w : writers) {
            const std::string what = std::string(w.what) + " mode " + std::to_string(mode);
            errno = 0;
            EXPECT_FALSE(w.write(target, source)) << what;
            EXPECT_EQ(errno, EACCES) << what;
            EXPECT_EQ(testsupport::readFile(target), original) << what;
            EXPECT_EQ(modeOf(target), mode) << what;
            EXPECT_EQ(testsupport::listFolder(dir.path()),
                      (std::vector<std::string>{"TZ_HS.dat", "source"}))
                << what << ": no temporary left";
        }
    }
    ::chmod(target.c_str(), 0200);
    // With 0200 the owner may write but not read, and the rewrite still has to succeed.
    EXPECT_TRUE(rewrite(target)) << "the owner write bit alone decides";
}

TEST_F(AtomicFile, TargetMadeReadOnlyWhileWrittenIsNotReplaced) {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("new"));
    ::chmod(target.c_str(), 0444);
    errno = 0;
    // The target was writable at open, so the mode has to be looked at again here, at the last
    // step before the replacement.
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(errno, EACCES);
    expectUntouched("made read-only");
}

TEST_F(AtomicFile, LinkOrCopyKeepsTheBytesAfterTheFileIsReplaced) {
    const std::string backup = (dir / "TZ_HS.dat.savfil").string();
    const auto inodeOf = [](const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const struct {
        const char* what;
        const char* earlierBackup;  // nullptr: none
        bool linkFails;
    } cases[] = {
        {"linked", nullptr, false},
        {"linked over an earlier backup", "earlier backup", false},
        {"copied where no link can be had", "earlier backup", true},
    };
    for (const auto& c : cases) {
        testsupport::writeFile(target, original);
        if (c.earlierBackup != nullptr) testsupport::writeFile(backup, c.earlierBackup);
        if (c.linkFails) fault::failNth(fault::Op::Link, 1);
        ASSERT_TRUE(platform::linkOrCopyFile(target, backup)) << c.what;
        // A link shares the target's inode and a copy has its own, so this tells which way the
        // backup was made.
        EXPECT_EQ(inodeOf(backup) == inodeOf(target), !c.linkFails) << c.what;
        ASSERT_TRUE(platform::replaceFileContents(target, "replaced")) << c.what;
        // Replacing puts a new inode under the target's name, and a linked backup keeps the old
        // one. Writing into the target in place would change a linked backup too.
        EXPECT_EQ(testsupport::readFile(backup), original) << c.what;
        EXPECT_EQ(testsupport::listFolder(dir.path()),
                  (std::vector<std::string>{"TZ_HS.dat", "TZ_HS.dat.savfil"}))
            << c.what;
        std::filesystem::remove(backup);
    }
}

TEST_F(AtomicFile, LinkOrCopyRefusals) {
    const std::string backup = (dir / "backup").string();
    ASSERT_TRUE(platform::linkOrCopyFile(target, backup));
    // Unlike copyFile, which refuses when both paths are one file, this reports success: the bytes
    // are already there under that name.
    EXPECT_TRUE(platform::linkOrCopyFile(target, backup)) << "already a name of the source";
    EXPECT_TRUE(platform::linkOrCopyFile(target, target)) << "nothing to do, nothing lost";
    EXPECT_EQ(testsupport::readFile(target), original);
    // The backup is still a second name of the target here; writing through it in place would
    // change the target as well.
    std::filesystem::remove(backup);

    testsupport::writeFile(backup, "read-only backup");
    ::chmod(backup.c_str(), 0444);
    errno = 0;
    EXPECT_FALSE(platform::linkOrCopyFile(target, backup));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(testsupport::readFile(backup), "read-only backup");

    EXPECT_FALSE(platform::linkOrCopyFile((dir / "missing").string(), (dir / "x").string()));
    EXPECT_FALSE(platform::linkOrCopyFile(dir.str(), (dir / "x").string())) << "no file";
    EXPECT_FALSE(platform::linkOrCopyFile(target, (dir / "no" / "x").string()));
    // Neither a missing or unsuitable source nor a missing destination folder may leave an "x" or
    // a temporary file behind.
    EXPECT_EQ(testsupport::listFolder(dir.path()),
              (std::vector<std::string>{"TZ_HS.dat", "backup"}));
}

TEST_F(AtomicFile, ReadFile) {
    // The old content shows that reading replaces the string and does not append to it.
    std::string bytes = "stale";
    ASSERT_TRUE(platform::readFile((dir / "tz_hs.dat").string(), bytes));
    EXPECT_EQ(bytes, original);
    EXPECT_FALSE(platform::readFile((dir / "missing").string(), bytes));
    EXPECT_FALSE(platform::readFile(dir.str(), bytes));
    // A failed read leaves the string empty, not with the bytes of the read before.
    EXPECT_EQ(bytes, "");
}

TEST_F(AtomicFile, CommitAsLeavesTheTargetUntilMovedOver) {
    const std::string finished = (dir / ".TZ_HS.dat.next").string();
    AtomicFileWriter writer(target);
    // commitAs completes the file under another name, so the bytes are finished while the target
    // still holds the old ones.
    ASSERT_TRUE(writer.open() && writer.write("new") && writer.commitAs(finished));
    EXPECT_EQ(testsupport::readFile(target), original);
    EXPECT_EQ(testsupport::readFile(finished), "new");
    ::chmod(target.c_str(), 0444);
    EXPECT_FALSE(platform::moveOver(finished, target));
    EXPECT_EQ(errno, EACCES);
    ::chmod(target.c_str(), 0644);
    // Both refused moves, by the mode and by this fault, must leave the finished file in place, or
    // the last move would have nothing to work with.
    fault::failNth(fault::Op::Rename, 1);
    EXPECT_FALSE(platform::moveOver(finished, target));
    ASSERT_TRUE(platform::moveOver(finished, (dir / "tz_hs.DAT").string()));
    EXPECT_EQ(testsupport::readFile(target), "new");
    // The finished name is gone and the target keeps its spelling, though the move named it in
    // another case.
    EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_HS.dat"});
}

}  // namespace
