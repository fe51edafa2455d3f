// A data file that is a symbolic link: every writer writes the link's
// target, with its temporary file and its lock beside the target, and the
// link stays a link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/StoreAside.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::listFolder;
using testsupport::readFile;
using testsupport::writeFile;

// How the data folder's "S.txt" reaches the target real/S.txt.
enum class Link { Absolute, Relative, Chain };

// Each test body runs once for every Link value, on a fresh folder where data/S.txt is the link
// and real/S.txt a regular file holding "old". The two names are the same on purpose, so only the
// folder listings tell whether a write landed beside the link or beside the target.
class ThroughALink : public ::testing::TestWithParam<Link> {
  protected:
    testsupport::TempDir dir;
    // The members below are built from dir and from each other, and members are initialised in the
    // order of their declaration: dir has to stay first.
    const fs::path data = dir / "data";
    const fs::path real = dir / "real";
    const std::string target = (real / "S.txt").string();
    const std::string link = (data / "S.txt").string();
    std::vector<std::string> linkFolder = {"S.txt"};  // what the data folder holds

    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
        fs::create_directories(data);
        fs::create_directories(real);
        writeFile(target, "old");
        switch (GetParam()) {
            case Link::Absolute:
                fs::create_symlink(target, link);
                break;
            case Link::Relative:
                // Read from the folder of the link, so it reaches the target as
                // data/../real/S.txt; that is why resolved paths go through normal() before they
                // are compared.
                fs::create_symlink("../real/S.txt", link);
                break;
            case Link::Chain:  // a relative link to an absolute one
                fs::create_symlink("hop", link);
                fs::create_symlink(target, data / "hop");
                // The middle link lies in the data folder too and must survive every write.
                // Listings are compared in order, and "S.txt" sorts before "hop" by its capital
                // letter.
                linkFolder.push_back("hop");
                break;
        }
    }
    void TearDown() override { ::unsetenv("TZSYS_FIXED_TIME"); }

    // Works on the text alone and follows no link: data/../real/S.txt becomes real/S.txt, while a
    // path that still names the link stays different from the target.
    static std::string normal(const std::string& path) {
        return fs::path(path).lexically_normal().string();
    }
    // The link is still the link, and each folder holds only `realFolder`
    // beside the target.
    void expectLinkKept(const std::vector<std::string>& realFolder, const std::string& what) {
        // Looks at the link itself, not at what it leads to. A writer that renamed its temporary
        // file over the link would leave a regular file here, and one that forgot its temporary
        // file would show in the listings.
        EXPECT_TRUE(fs::is_symlink(link)) << what;
        EXPECT_EQ(listFolder(data), linkFolder) << what;
        EXPECT_EQ(listFolder(real), realFolder) << what;
    }
};

TEST_P(ThroughALink, AWriteResolvesToTheTargetAndAReadToTheLink) {
    EXPECT_EQ(normal(platform::resolveForWrite(link)), target);
    // No "s.TXT" exists in the data folder: the name has to be matched to the link "S.txt" first,
    // and the link then followed.
    EXPECT_EQ(normal(platform::resolveForWrite((data / "s.TXT").string())), target)
        << "the link's name in another letter case";
    // Compared without normal(): the path has to come back unchanged, as opening a link for
    // reading reaches the target anyway.
    EXPECT_EQ(platform::resolveExisting(link), link);
}

TEST_P(ThroughALink, EveryWriterWritesTheTarget) {
    const std::string source = (dir / "source").string();
    writeFile(source, "new");
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers; those that
        // write fixed bytes leave the source unnamed.
        bool (*write)(const std::string& link, const std::string& source);
        const char* bytes;    // what the target holds afterwards
        bool locked = false;  // its lock lies beside the target too
    } writers[] = {
        {"replace",
         [](const std::string& l, const std::string&) {
             return platform::replaceFileContents(l, "new");
         },
         "new"},
        {"copy",
         [](const std::string& l, const std::string& s) { return platform::copyFile(s, l); },
         "new"},
        {"link or copy",
         [](const std::string& l, const std::string& s) { return platform::linkOrCopyFile(s, l); },
         "new"},
        {"commit as, then move over",
         [](const std::string& l, const std::string&) {
             // The finished file is named beside the link, so moveOver has to bring it from the
             // data folder into the target's, and the listing shows whether it left anything
             // behind.
             const std::string finished = (fs::path(l).parent_path() / ".S.txt.next").string();
             platform::AtomicFileWriter writer(l);
             return writer.open() && writer.write("new") && writer.commitAs(finished) &&
                    platform::moveOver(finished, l);
         },
         "new"},
        {"ini value",
         [](const std::string& l, const std::string&) {
             return platform::writeIniValue(l, "DIR", "DATA", "\\DATA") ==
                    platform::IniWriteStatus::Ok;
         },
         "DATA=\\DATA", true},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        // Starts every writer from "old", which contains none of the expected bytes, so a writer
        // that did nothing is noticed.
        writeFile(target, "old");
        ASSERT_TRUE(w.write(link, source));
        EXPECT_NE(readFile(target).find(w.bytes), std::string::npos) << readFile(target);
        // A lock file stays after its lock is released. The locked writer therefore comes last in
        // the table: after it, a row expecting "S.txt" alone would fail.
        expectLinkKept(w.locked ? std::vector<std::string>{".S.txt.lock", "S.txt"}
                                : std::vector<std::string>{"S.txt"},
                       w.what);
    }
}

TEST_P(ThroughALink, TheTemporaryFileAndTheLockLieBesideTheTarget) {
    platform::AtomicFileWriter writer(link);
    ASSERT_TRUE(writer.open());
    // A rename cannot cross file systems, and a link may lead to another one; beside the target
    // the temporary file can always be renamed into place.
    EXPECT_EQ(normal(fs::path(writer.temporaryPath()).parent_path()), real.string());
    // Has to come before the listing at the end, which allows no temporary file in the target's
    // folder.
    writer.abandon();

    platform::FileLock throughTheLink;
    ASSERT_TRUE(throughTheLink.acquire(link));
    platform::FileLock ofTheTarget;
    // A wait of zero milliseconds gives the answer at once. Busy is expected although both locks
    // belong to this one process.
    EXPECT_EQ(ofTheTarget.tryAcquire(target, std::chrono::milliseconds(0)),
              platform::FileLock::Attempt::Busy)
        << "a program naming the target meets the same lock";
    expectLinkKept({".S.txt.lock", "S.txt"}, "locked");
}

// A second name of the link itself would show whatever replaced the
// target since: the backup is a second name of the target.
TEST_P(ThroughALink, ABackupOfTheLinkKeepsTheTargetsBytes) {
    const std::string backup = (real / "S.txt.savfil").string();
    ASSERT_TRUE(platform::linkOrCopyFile(link, backup));
    // Has to put a new file under the target's name: if the old one were rewritten in place, a
    // backup that is a second name of it would turn into "new" as well.
    ASSERT_TRUE(platform::replaceFileContents(link, "new"));
    EXPECT_EQ(readFile(backup), "old");
    EXPECT_EQ(readFile(target), "new");
}

TEST_P(ThroughALink, TheTargetIsSetAsideAndPutBack) {
    ASSERT_TRUE(platform::setStoreAside(link));
    // The link now leads to nothing, yet it still counts as a link, and the backup takes its name
    // from the target.
    expectLinkKept({"S.txt.bak"}, "set aside");
    // What a reception writes meanwhile lands at the target too.
    ASSERT_TRUE(platform::replaceFileContents(link, "unfinished"));
    expectLinkKept({"S.txt", "S.txt.bak"}, "written while aside");

    // Both real/S.txt and its backup exist now, so the unfinished store moves to the stamped name
    // before the backup takes its place.
    const platform::PutBack back = platform::putStoreBack(link);
    EXPECT_EQ(back.outcome, platform::PutBack::Outcome::KeptBoth);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(readFile(back.keptNative), "unfinished");
    expectLinkKept({"S.txt", "S.txt.interrupted-20240102030405"}, "put back");

    // The second round writes nothing while the store is away: the backup is alone, the outcome is
    // Restored, and the only stamped file is the one from the first round.
    ASSERT_TRUE(platform::setStoreAside(link));
    EXPECT_EQ(platform::putStoreBack(link).outcome, platform::PutBack::Outcome::Restored);
    EXPECT_EQ(readFile(link), "old");
    expectLinkKept({"S.txt", "S.txt.interrupted-20240102030405"}, "restored alone");
}

// The number ending a test's name follows this order: /0 is Absolute, /1 Relative, /2 Chain.
INSTANTIATE_TEST_SUITE_P(Links, ThroughALink,
                         ::testing::Values(Link::Absolute, Link::Relative, Link::Chain));

TEST(SymbolicLink, DanglingLoopingAndOtherCaseTargets) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "real");
    writeFile(dir / "real" / "S.txt", "old");
    // Making a symbolic link does not check its target, so these can point at a missing file, at a
    // name in another letter case and at each other.
    fs::create_symlink("../real/new.txt", dir / "data" / "dangling");
    fs::create_symlink("../real/s.TXT", dir / "data" / "otherCase");
    fs::create_symlink("loop2", dir / "data" / "loop1");
    fs::create_symlink("loop1", dir / "data" / "loop2");
    const auto resolved = [&](const char* name) {
        return fs::path(platform::resolveForWrite((dir / "data" / name).string()))
            .lexically_normal();
    };
    EXPECT_EQ(resolved("dangling"), dir / "real" / "new.txt") << "where it points";
    EXPECT_EQ(resolved("otherCase"), dir / "real" / "S.txt") << "the file of another case";
    const fs::path loop = resolved("loop1");
    // A loop has no target; resolving must come to an end, and either of the two links is accepted
    // as the answer.
    EXPECT_TRUE(loop == dir / "data" / "loop1" || loop == dir / "data" / "loop2") << loop;

    // Writing through a link that leads nowhere creates the file it names and leaves the link in
    // place.
    ASSERT_TRUE(platform::replaceFileContents((dir / "data" / "dangling").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "data" / "dangling"));
    EXPECT_EQ(readFile(dir / "real" / "new.txt"), "new");
    EXPECT_EQ(listFolder(dir / "real"), (std::vector<std::string>{"S.txt", "new.txt"}));
}

}  // namespace
