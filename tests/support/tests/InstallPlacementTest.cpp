// Where the tests' installations lie: within the paths the data store takes
// whatever the temporary folder, or the failure says why not.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "testsupport/InstallRoot.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// The length of "/tzsys-test-XXXXXX", the folder a TempDir adds.
constexpr std::size_t kTempFolderName = 18;

TEST(InstallPlacementTest, AnInstallationLiesWhereTheStoreReachesItsReceivedFiles) {
    // Two bytes are held back for a slash and at least one 't', so that even the shortest TMPDIR
    // below can be made inside `base`.
    const TempDir base(kLongestStoreRoot - kTempFolderName - 2, "the folders this test makes");
    const struct {
        const char* name;
        std::size_t tmpdirBytes;
        bool underTmpdir;
    } cases[] = {
        {"TMPDIR that leaves room", kLongestStoreRoot - kTempFolderName, true},
        {"TMPDIR one byte too long", kLongestStoreRoot - kTempFolderName + 1, false},
        {"TMPDIR far too long", 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1 taken off is the slash between `base` and the name. At the first case's length,
        // adding the 18 bytes of a TempDir's folder comes to exactly `kLongestStoreRoot`; one byte
        // more no longer fits.
        const fs::path tmpdir = base / std::string(c.tmpdirBytes - base.str().size() - 1, 't');
        fs::create_directory(tmpdir);
        ASSERT_EQ(tmpdir.string().size(), c.tmpdirBytes);
        // Must be set before `install` is made, as TMPDIR is read when a temporary folder is
        // chosen.
        const ScopedEnv env("TMPDIR", tmpdir.string());
        const InstallRoot install;
        EXPECT_LE(install.root().string().size(), kLongestStoreRoot);
        EXPECT_EQ(install.root().parent_path() == tmpdir, c.underTmpdir);
        EXPECT_TRUE(fs::is_directory(install.folder("IN_DATA")));
    }
}

TEST(InstallPlacementTest, NoFolderShortEnoughFailsSayingThePathIsTooLong) {
    try {
        // Ten bytes cannot hold even the 17-byte folder name, so the fallback
        // "/tmp/tzsys-test-XXXXXX", 22 bytes, is refused too and nothing is created.
        const TempDir tooShort(10, "the data store's paths");
        FAIL() << "made " << tooShort.str();
    } catch (const std::runtime_error& e) {
        // `rfind` from position 0 can match only at the start, so 0 means the message begins with
        // this text.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "the temporary folder's path is too long for the data store's paths", 0),
                  0u)
            << e.what();
    }
}

}  // namespace
}  // namespace testsupport
