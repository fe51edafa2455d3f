// A store file that is a symbolic link to a file elsewhere: a reception
// writes the link's target, the link stays a link, and neither the backup
// nor anything else is left beside either.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "RunState.h"
#include "StoreBackup.h"
#include "platform/AtomicFile.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

namespace fs = std::filesystem;

// Where the store's link points.
enum class Target {
    Absolute,
    Relative,
    // On another file system, where no hard link reaches and no rename
    // from beside the link would: the backup must lie beside the target.
    OtherFileSystem,
};

class StoreThroughLink : public Reception, public ::testing::WithParamInterface<Target> {
  protected:
    fs::path shared() const { return shared_; }
    fs::path target() const { return shared() / "se.txt"; }

    void SetUp() override {
        shared_ = root_.root() / "SHARED";
        if (GetParam() == Target::OtherFileSystem) {
            std::string pattern = "/dev/shm/tzsys-link-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
            shared_ = pattern;
            otherFileSystem_ = true;
        }
        fs::create_directories(shared());
        fs::create_symlink(GetParam() == Target::Relative ? fs::path("../SHARED/se.txt") : target(),
                           storeFile(2));
    }
    void TearDown() override {
        if (otherFileSystem_) fs::remove_all(shared_);
    }
    std::size_t targetLines() const {
        const std::string bytes = fs::exists(target()) ? testsupport::readFile(target()) : "";
        std::size_t lines = 0;
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
             at = bytes.find("\r\n", at + 2))
            ++lines;
        return lines;
    }
    // The link is still the link, the data folder holds what it held, and
    // the target's folder the target and its lock.
    void expectLinkKept(const std::vector<std::string>& dataFolder) const {
        EXPECT_TRUE(fs::is_symlink(storeFile(2)));
        EXPECT_EQ(testsupport::listFolder(root_.folder("DATA")), dataFolder);
        EXPECT_EQ(testsupport::listFolder(shared()),
                  (std::vector<std::string>{".se.txt.lock", "se.txt"}));
    }

  private:
    fs::path shared_;
    bool otherFileSystem_ = false;
};

TEST_P(StoreThroughLink, AReceptionWritesTheTargetAndKeepsTheLink) {
    const std::vector<std::string> dataFolder = testsupport::listFolder(root_.folder("DATA"));
    // The first run creates the target of a dangling link, the second adds
    // to it (and backs it up beside it first).
    ASSERT_EQ(receive(2, file({record(2)})), 0) << errors();
    ASSERT_EQ(receive(2, file({record(2), record(2)})), 0) << errors();
    EXPECT_EQ(targetLines(), 3u);
    expectLinkKept(dataFolder);
}

TEST_P(StoreThroughLink, AFailedReceptionLeavesTheTargetAsItWas) {
    std::string first = record(2), last = record(2);
    first.replace(4, 10, "0000000001");
    last.replace(4, 10, "0000000005");
    const std::string before = file({first, last});
    testsupport::writeFile(target(), before);
    const std::vector<std::string> dataFolder = testsupport::listFolder(root_.folder("DATA"));
    // Records get 3, 4 and 5; 5 is taken.
    EXPECT_EQ(receive(2, file({record(2), record(2), record(2)})), 4);
    EXPECT_EQ(testsupport::readFile(target()), before);
    expectLinkKept(dataFolder);
}

// The run's backup, in process: a run that fails after the store was
// replaced gets the target's bytes back from the backup beside the target,
// which a hard link and a rename reach on any file system.
TEST_P(StoreThroughLink, TheBackupGivesTheTargetBack) {
    testsupport::writeFile(target(), "old records\r\n");
    const std::vector<std::string> dataFolder = testsupport::listFolder(root_.folder("DATA"));
    const testsupport::CurrentFolder bin(root_.bin());
    reception::RunState state;
    state.storePath = "../DATA/CyosaData_SE.txt";
    reception::StoreBackup run;
    ASSERT_EQ(run.begin(state), 0);
    ASSERT_TRUE(platform::replaceFileContents(storeFile(2).string(), "new records\r\n"));
    run.finish(true, true);
    EXPECT_EQ(testsupport::readFile(target()), "old records\r\n");
    expectLinkKept(dataFolder);
}

INSTANTIATE_TEST_SUITE_P(Targets, StoreThroughLink,
                         ::testing::Values(Target::Absolute, Target::Relative,
                                           Target::OtherFileSystem));

}  // namespace
}  // namespace rtest
