// A write replaces only a regular file: a name that leads, directly or
// through links, to a fifo, a character device, a socket or a folder is
// refused by every writer of the file layer at once, with errno ENOTSUP
// (EISDIR for a folder), and the node, its links and its folder stay as
// they were, no temporary file left. Only a log line may still go to a
// character device. Every call runs in a child process with a deadline, so
// that one that blocks on a fifo fails rather than hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/LogAppend.h"
#include "platform/StoreAside.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NodeBehindName;
using testsupport::NodeKind;
using testsupport::Reach;

int refusalOf(NodeKind kind) { return kind == NodeKind::Folder ? EISDIR : ENOTSUP; }

// One entry of the file layer, called on the folder in which `nodeName`
// leads to the node; the files it is given lie in the folder above.
struct Entry {
    const char* what;
    const char* nodeName;
    bool (*call)(const fs::path& folder);
    bool appendsToADevice = false;
};

std::string at(const fs::path& folder, const char* name) { return (folder / name).string(); }
std::string above(const fs::path& folder, const char* name) {
    return (folder.parent_path() / name).string();
}

const Entry kEntries[] = {
    {"replace", "S.txt",
     [](const fs::path& f) { return platform::replaceFileContents(at(f, "S.txt"), "new"); }},
    {"open a writer", "S.txt",
     [](const fs::path& f) { return platform::AtomicFileWriter(at(f, "S.txt")).open(); }},
    {"copy onto", "S.txt",
     [](const fs::path& f) { return platform::copyFile(above(f, "source"), at(f, "S.txt")); }},
    {"link or copy onto", "S.txt",
     [](const fs::path& f) {
         return platform::linkOrCopyFile(above(f, "source"), at(f, "S.txt"));
     }},
    {"move over", "S.txt",
     [](const fs::path& f) {
         testsupport::writeFile(above(f, "finished"), "new");
         return platform::moveOver(above(f, "finished"), at(f, "S.txt"));
     }},
    {"write a setting", "S.txt",
     [](const fs::path& f) {
         return platform::writeIniValue(at(f, "S.txt"), "VAL", "VAL_NENDO", "6") ==
                platform::IniWriteStatus::Ok;
     }},
    {"set a store aside", "S.txt",
     [](const fs::path& f) { return platform::setStoreAside(at(f, "S.txt")); }},
    {"lock", ".S.txt.lock",
     [](const fs::path& f) { return platform::FileLock().acquire(at(f, "S.txt")); }},
    {"append a log line", "S.txt",
     [](const fs::path& f) {
         return platform::appendToFile(at(f, "S.txt"), "line\r\n") == platform::AppendStatus::Ok;
     },
     true},
    // Readers on the way of a write: a fifo without a writer blocks them.
    {"read", "S.txt",
     [](const fs::path& f) {
         std::string bytes;
         return platform::readFile(at(f, "S.txt"), bytes);
     }},
    {"load settings", "S.txt",
     [](const fs::path& f) { return platform::IniFile::load(at(f, "S.txt")).has_value(); }},
    {"copy from", "S.txt",
     [](const fs::path& f) { return platform::copyFile(at(f, "S.txt"), above(f, "copy")); }},
};

class NonRegularTarget : public ::testing::TestWithParam<std::tuple<NodeKind, Reach>> {
  protected:
    testsupport::TempDir dir;
    NodeKind kind() const { return std::get<0>(GetParam()); }
    Reach reach() const { return std::get<1>(GetParam()); }

    void SetUp() override { testsupport::writeFile(dir / "source", "new"); }
};

TEST_P(NonRegularTarget, EveryEntryRefusesAtOnceAndLeavesTheNodeAsItWas) {
    int made = 0;
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.what);
        const fs::path folder = dir / ("case" + std::to_string(++made));
        const NodeBehindName node(folder, entry.nodeName, kind(), reach());
        const std::string before = node.state();
        const testsupport::ChildCall result =
            testsupport::callInChild([&] { return entry.call(folder); });
        ASSERT_TRUE(result.returned) << "blocked";
        if (entry.appendsToADevice && kind() == NodeKind::CharacterDevice) {
            EXPECT_TRUE(result.answer) << std::strerror(result.error);
        } else {
            EXPECT_FALSE(result.answer);
            EXPECT_EQ(result.error, refusalOf(kind())) << std::strerror(result.error);
        }
        EXPECT_EQ(node.state(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(KindsAndReaches, NonRegularTarget,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kNodeKinds),
                                            ::testing::ValuesIn(testsupport::kReaches)),
                         [](const auto& info) {
                             return testsupport::testNameOf(std::get<0>(info.param),
                                                            std::get<1>(info.param));
                         });

// Each kind of node, put at the target's name by a rename (which takes
// the node along) while a writer writes.
class EachKind : public ::testing::TestWithParam<NodeKind> {
  protected:
    testsupport::TempDir dir;
    const fs::path folder = dir / "data";
    const fs::path target = folder / "S.txt";

    void SetUp() override { fs::create_directories(folder); }

    // The node's kind and inode, to tell that it is still the same node.
    static std::string identity(const fs::path& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return "missing";
        return std::to_string(st.st_mode & S_IFMT) + "/" + std::to_string(st.st_ino);
    }
};

TEST_P(EachKind, ACommitRefusesANodeSwappedInWhileTheFileWasWritten) {
    testsupport::writeFile(target, "old");
    platform::AtomicFileWriter writer(target.string());
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("new"));
    const NodeBehindName node(dir / "elsewhere", "node", GetParam(), Reach::Directly);
    fs::remove(target);
    fs::rename(node.name(), target);
    const std::string swapped = identity(target);

    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(errno, refusalOf(GetParam()));
    EXPECT_EQ(identity(target), swapped);
    EXPECT_EQ(testsupport::listFolder(folder), std::vector<std::string>{"S.txt"})
        << "the temporary file is removed";
}

TEST_P(EachKind, APutBackMovesNoNode) {
    // A node where the store was set aside, beside its backup; and a node
    // as the backup, beside the store: the backup's kind is seen before the
    // store moves, and the failure names the node.
    const struct {
        const char* nodeName;
        const char* fileName;
    } cases[] = {{"S.txt", "S.txt.bak"}, {"S.txt.bak", "S.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodeName);
        const fs::path case_ = folder / c.nodeName;
        fs::create_directories(case_);
        const NodeBehindName node(case_, c.nodeName, GetParam(), Reach::Directly);
        testsupport::writeFile(case_ / c.fileName, "old");
        const std::string before = node.state();

        const platform::PutBack back = platform::putStoreBack((case_ / "S.txt").string());
        EXPECT_TRUE(back.failed());
        EXPECT_EQ(back.backupNative, (case_ / "S.txt.bak").string());
        EXPECT_EQ(node.state(), before);
        EXPECT_EQ(testsupport::readFile(case_ / c.fileName), "old");
        for (const std::string& name : testsupport::listFolder(case_))
            EXPECT_EQ(name.find(".interrupted-"), std::string::npos) << name;
    }
}

TEST_P(EachKind, ASweepKeepsANodeNamedAsAnEndedWritersTemporaryFile) {
    const std::string name = testsupport::temporaryName("S.txt", testsupport::endedProcessId());
    const NodeBehindName node(folder, name, GetParam(), Reach::Directly);
    const std::string before = node.state();
    platform::removeLeftoverTemporaries(target.string());
    platform::removeLeftoverTemporariesIn(folder.string());
    EXPECT_EQ(node.state(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(testsupport::kNodeKinds),
                         [](const auto& info) { return testsupport::testNameOf(info.param); });

}  // namespace
