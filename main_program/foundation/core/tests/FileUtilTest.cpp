/*
 * Runs the file layer's existence tests, deletion, numbered channels and whole-file reading on
 * real files in a temporary folder. An existence test answers twice: the return value tells
 * whether the question could be decided, and the string holds "1" or "0", or nothing when it could
 * not. Writing goes through vn_FileOpen, vn_PrintLine and vn_FileClose in that order, tied
 * together by the channel number the open hands out. Calls on special nodes are made in a child
 * process, so that one that blocks is noticed without hanging the run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "ostrand/FileUtil.h"
#include "testsupport/Files.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/TempDir.h"

namespace ostrand {
namespace {

using testsupport::sj;
using testsupport::writeFile;

class FileUtilTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string at(const std::string& name) { return (dir / name).string(); }
};

TEST_F(FileUtilTest, ExistenceTests) {
    writeFile(dir / "a.txt", "x");
    writeFile(dir / ".hidden", "x");
    writeFile(dir / "ro.txt", "x");
    ::chmod(at("ro.txt").c_str(), 0444);
    std::filesystem::create_directory(dir / "sub");
    // The two names are separate files only where the file system tells letter cases apart;
    // elsewhere the second write would hit the first file and "twice.txt" would have a single
    // match.
    writeFile(dir / "Twice.txt", "x");
    writeFile(dir / "TWICE.txt", "x");
    for (const char* folder : {"Data", "DATA"}) {
        std::filesystem::create_directory(dir / folder);
        writeFile(dir / folder / "x.txt", "x");
    }
    std::filesystem::create_symlink("gone.txt", dir / "link.txt");
    struct Case {
        std::string path;
        bool ran;
        std::string fileAnswer, dirAnswer;
    };
    // An existing entry can still get "0" twice, as ".hidden" and "sub/." do. "data/x.txt" is
    // undecided because of its folder: Data and DATA both match, and each holds an x.txt.
    const Case cases[] = {
        {at("a.txt"), true, "1", "0"},
        {at("A.TXT"), true, "1", "0"},  // one case-insensitive match, as the file layer resolves
        // Two case variants and no exact name: no answer, never "missing".
        {at("twice.txt"), false, "", ""},
        {at("data"), false, "", ""},
        {at("data/x.txt"), false, "", ""},
        {at("Twice.txt"), true, "1", "0"},  // the exact name first
        {at("Data"), true, "0", "1"},
        {at("link.txt"), true, "0", "0"},  // a link to a file not there yet
        {at("ro.txt"), true, "1", "0"},
        {at(".hidden"), true, "0", "0"},
        {at("sub"), true, "0", "1"},
        {at("sub") + "/.", true, "0", "0"},
        {at("*.txt"), true, "0", "0"},  // no wildcards: '*' is part of the name
        {at("missing"), true, "0", "0"},
        {"   ", false, "", ""},
        {sj(u8"　"), true, "0", "0"},  // only ASCII blanks are trimmed
        {"\t", true, "0", "0"},
    };
    for (const Case& c : cases) {
        // The "?" shows that the answer is written even when the call returns false: for
        // "twice.txt" it must become empty. It is set again before the second call, so that no
        // answer is carried over.
        std::string answer = "?";
        EXPECT_EQ(vn_ChkExistFile(c.path, answer), c.ran) << c.path;
        EXPECT_EQ(answer, c.fileAnswer) << c.path;
        answer = "?";
        EXPECT_EQ(vn_ChkExistDir(c.path, answer), c.ran) << c.path;
        EXPECT_EQ(answer, c.dirAnswer) << c.path;
    }
}

TEST_F(FileUtilTest, WildcardCharactersAreOrdinaryInNames) {
    writeFile(dir / "a*b?.txt", "x");
    std::string answer;
    EXPECT_TRUE(vn_ChkExistFile(at("a*b?.txt"), answer));
    EXPECT_EQ(answer, "1");
    // Taken as a pattern, the stored name would match this one; the "0" shows that it is not.
    EXPECT_TRUE(vn_ChkExistFile(at("axbz.txt"), answer));
    EXPECT_EQ(answer, "0");
}

TEST_F(FileUtilTest, DeleteTakesReadOnlyFilesButNeverFolders) {
    writeFile(dir / "ro.txt", "x");
    ::chmod(at("ro.txt").c_str(), 0444);
    EXPECT_TRUE(vn_DeleteFile(at("ro.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir / "ro.txt"));
    // Deleting what is already gone counts as a failure, not as done.
    EXPECT_FALSE(vn_DeleteFile(at("ro.txt")));
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(vn_DeleteFile(at("sub")));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub"));
}

TEST_F(FileUtilTest, ChannelsOpenWriteAppendAndClose) {
    int32_t no = -1;
    EXPECT_FALSE(vn_FileOpen(at("x.txt"), no, "3"));
    // A failed open sets the number to 0, here over the -1 put in above, so no stale channel
    // number is left behind.
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(vn_FileOpen(at("missing.txt"), no, "0"));
    EXPECT_EQ(no, 0);
    ASSERT_TRUE(vn_FileOpen(at("x.txt"), no, "1"));
    EXPECT_TRUE(vn_PrintLine(no, sj(u8"表")));
    EXPECT_TRUE(vn_FileClose(no));
    EXPECT_FALSE(vn_FileClose(no));
    ASSERT_TRUE(vn_FileOpen(at("x.txt"), no, "2"));
    EXPECT_TRUE(vn_PrintLine(no, "B"));
    EXPECT_TRUE(vn_FileClose(no));
    EXPECT_EQ(testsupport::readFile(dir / "x.txt"), sj(u8"表") + "\r\nB\r\n");
}

// A channel that writes and a deletion never replace, empty or remove
// anything but a regular file, reached directly or through links, and never
// wait on a fifo; a line may still be appended to a character device.
TEST_F(FileUtilTest, WritesAndDeletionLeaveWhatIsNoRegularFileAsItWas) {
    using testsupport::NodeKind;
    const struct {
        const char* what;
        std::function<bool(const std::string&)> call;
        bool devicesToo;
    } calls[] = {
        {"write",
         [](const std::string& path) {
             // No line is printed: opening in mode "1" is by itself enough to empty or replace a
             // file, so the refusal has to come from the open or the close.
             int32_t no = 0;
             return vn_FileOpen(path, no, "1") && vn_FileClose(no);
         },
         false},
        {"append",
         [](const std::string& path) {
             int32_t no = 0;
             return vn_FileOpen(path, no, "2") && vn_PrintLine(no, "B") && vn_FileClose(no);
         },
         true},
        {"delete", vn_DeleteFile, false},
    };
    int made = 0;
    for (const NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            for (const auto& c : calls) {
                SCOPED_TRACE(c.what + (" " + testsupport::nameOf(kind)) + " " +
                             testsupport::nameOf(reach));
                // The running number gives each combination a folder of its own, so no node meets
                // the remains of an earlier one.
                const testsupport::NodeBehindName node(dir / std::to_string(++made), "S.txt", kind,
                                                       reach);
                const std::string before = node.state();
                const testsupport::ChildCall result =
                    testsupport::callInChild([&] { return c.call(node.str()); });
                ASSERT_TRUE(result.returned) << "blocked";
                // Of the three calls, append alone may succeed, and on a character device alone;
                // opening the same device with "1" must be refused.
                EXPECT_EQ(result.answer, c.devicesToo && kind == NodeKind::CharacterDevice);
                EXPECT_EQ(node.state(), before);
            }
        }
    }
}

TEST_F(FileUtilTest, ReadFileEndsEveryLineWithCrLf) {
    writeFile(dir / "ab.txt", "A\r\nB");
    writeFile(dir / "empty.txt", "");
    std::string text = "?";
    EXPECT_TRUE(vn_ReadFile(at("ab.txt"), text));
    EXPECT_EQ(text, "A\r\nB\r\n");
    EXPECT_TRUE(vn_ReadFile(at("empty.txt"), text));
    // An empty file has no line to end, so no CR LF is added, while the unended "B" above gets
    // one.
    EXPECT_EQ(text, "");
    EXPECT_FALSE(vn_ReadFile(at("missing.txt"), text));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace ostrand
