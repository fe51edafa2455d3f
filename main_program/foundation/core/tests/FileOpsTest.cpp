// The checked copy, the list test and the deletion of files.
#include <sys/stat.h>

#include "StateFixture.h"
#include "ostrand/FileOps.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

class FileOpsTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        out_ = install().folder("OUT_DATA");
    }
    std::string path(const std::string& name) { return (out_ / name).string(); }
    void write(const std::string& name, const std::string& bytes = "data\r\n") {
        testsupport::writeFile(out_ / name, bytes);
    }
    void makeReadOnly(const std::string& name) { ::chmod(path(name).c_str(), 0444); }
    std::vector<std::string> log() { return install().sysLogLines(); }

    fs::path out_;
};

TEST_F(FileOpsTest, CheckOfSourceAndTarget) {
    const std::string process = sj(u8"保存");
    write("source.txt");
    EXPECT_TRUE(tz_ChkFile(path("source.txt"), path("new.txt"), process));
    EXPECT_FALSE(tz_ChkFile(" ", path("new.txt"), process));
    EXPECT_TRUE(boxes().empty());

    // An existing target: the overwrite question; No and Cancel refuse.
    write("old.txt");
    msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerNo, msgbox::AnswerCancel});
    EXPECT_TRUE(tz_ChkFile(path("source.txt"), path("old.txt"), process));
    EXPECT_FALSE(tz_ChkFile(path("missing.txt"), path("old.txt"), process));
    EXPECT_FALSE(tz_ChkFile(path("missing.txt"), path("old.txt"), process));
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[0].style, msgbox::Question | msgbox::YesNoCancel);
    EXPECT_EQ(boxes()[0].text, sj(u8"存在しているファイルに上書きします。\rよろしいですか？\r(") +
                                   path("old.txt") + ")");
    EXPECT_EQ(state().MsgAnswer, msgbox::AnswerCancel);

    // A read-only target is refused without a question.
    msgbox::clearJournal();
    write("locked.txt");
    makeReadOnly("locked.txt");
    EXPECT_FALSE(tz_ChkFile(path("source.txt"), path("locked.txt"), process));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("B0140"), std::string::npos);  // no such message installed

    // A missing source: one log line and one box.
    msgbox::clearJournal();
    const std::size_t lines = log().size();
    EXPECT_FALSE(tz_ChkFile(path("missing.txt"), path("new.txt"), process));
    EXPECT_EQ(log().size(), lines + 1);
    EXPECT_EQ(logId(log().back()), "B0030");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(state().MsgId.empty());
}

TEST_F(FileOpsTest, CopyLogsStartAndEndAndReplacesTheTarget) {
    const std::string process = sj(u8"保存");
    write("source.txt", "new\r\n");
    write("target.txt", "old\r\n");
    const std::size_t lines = log().size();
    ASSERT_TRUE(tz_CopyFile(path("source.txt"), path("target.txt"), process));
    EXPECT_EQ(testsupport::readFile(out_ / "target.txt"), "new\r\n");
    const auto after = log();
    ASSERT_EQ(after.size(), lines + 2);
    EXPECT_EQ(logStatus(after[lines]), "Start");
    EXPECT_EQ(logId(after[lines]), "B0050");
    EXPECT_EQ(logStatus(after[lines + 1]), "Successful");
    EXPECT_EQ(logId(after[lines + 1]), "B0060");
    EXPECT_TRUE(state().MsgId.empty());

    // A missing source: Start, then a Cancel line; MsgId empty, Y and Z set.
    EXPECT_FALSE(tz_CopyFile(path("missing.txt"), path("target.txt"), process));
    EXPECT_EQ(logId(log().back()), "B0030");
    EXPECT_TRUE(state().MsgId.empty());
    EXPECT_EQ(state().MsgParamY, "FileCopy");
    EXPECT_EQ(state().MsgParamZ, "ERR");
    EXPECT_EQ(testsupport::readFile(out_ / "target.txt"), "new\r\n");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileOpsTest, CopyIntoAMissingFolderIsAReportedRunTimeError) {
    write("source.txt");
    EXPECT_FALSE(tz_CopyFile(path("source.txt"), path("nope/target.txt"), sj(u8"保存")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find(sj(u8"ファイルの複製")), std::string::npos);
}

TEST_F(FileOpsTest, ListTestAndDeletion) {
    write("list.txt");
    EXPECT_TRUE(tz_ChkLstFile(sj(u8"印刷"), path("list.txt")));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(tz_ChkLstFile(sj(u8"印刷"), path("none.txt")));
    EXPECT_EQ(boxes().size(), 1u);

    write("plain.txt");
    write("locked.txt");
    makeReadOnly("locked.txt");
    fs::create_directory(out_ / "folder");
    EXPECT_TRUE(tz_DelFile(path("plain.txt")));
    EXPECT_FALSE(fs::exists(out_ / "plain.txt"));
    EXPECT_FALSE(tz_DelFile(path("locked.txt")));
    EXPECT_TRUE(fs::exists(out_ / "locked.txt"));
    EXPECT_FALSE(tz_DelFile(path("folder")));
    EXPECT_TRUE(fs::exists(out_ / "folder"));
    EXPECT_FALSE(tz_DelFile(path("none.txt")));
}

}  // namespace
}  // namespace ostrand::test
