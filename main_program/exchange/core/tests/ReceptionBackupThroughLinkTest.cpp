// The reception screen's backup of a store that is a symbolic link: the
// link's target goes aside and comes back beside itself, and the link
// stays a link throughout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ostrand/ReceptionBackup.h"
#include "platform/AtomicFile.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::listFolder;
using testsupport::readFile;

TEST(ReceptionBackupThroughLink, TheTargetGoesAsideAndComesBackAndTheLinkStays) {
    ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
    const testsupport::TempDir dir;
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "real");
    testsupport::writeFile(dir / "real" / "S.txt", "old");
    const fs::path link = dir / "data" / "S.txt";
    fs::create_symlink("../real/S.txt", link);
    const auto expectLinkKept = [&](const std::vector<std::string>& real) {
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(listFolder(dir / "data"), std::vector<std::string>{"S.txt"});
        EXPECT_EQ(listFolder(dir / "real"), real);
    };

    ostrand::ReceptionBackup backup(link.string());
    ASSERT_EQ(backup.lock(), platform::FileLock::Attempt::Held);
    ASSERT_TRUE(backup.moveAside());
    expectLinkKept({".S.txt.lock", "S.txt.bak"});

    // The reception program writes its new store through the link; the
    // run fails, and the backup comes back with the new store kept beside.
    ASSERT_TRUE(platform::replaceFileContents(link.string(), "new"));
    EXPECT_EQ(backup.putBack().outcome, platform::PutBack::Outcome::KeptBoth);
    EXPECT_EQ(readFile(dir / "real" / "S.txt"), "old");
    const std::string kept = "S.txt.interrupted-20240102030405";
    expectLinkKept({".S.txt.lock", "S.txt", kept});

    // A run that ended well: the backup goes, the new store stays.
    ASSERT_TRUE(backup.moveAside());
    ASSERT_TRUE(platform::replaceFileContents(link.string(), "new"));
    ASSERT_TRUE(backup.discard());
    EXPECT_EQ(readFile(link), "new");
    expectLinkKept({".S.txt.lock", "S.txt", kept});
    ::unsetenv("TZSYS_FIXED_TIME");
}

}  // namespace
