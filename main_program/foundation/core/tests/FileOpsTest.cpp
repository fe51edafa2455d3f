// The checked copy, the list test and the deletion of files.
#include <sys/stat.h>

#include "StateFixture.h"
#include "ostrand/FileOps.h"
#include "ostrand/Messages.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

// Each test works on a program started in SetUp and keeps its files in the OUT_DATA folder; names
// given to the helpers are relative to it.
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
    // The lines come back by value, so a vector taken earlier does not grow with the log. Tests
    // note the size before a call and find new lines from that index on.
    std::vector<std::string> log() { return install().sysLogLines(); }

    fs::path out_;
};

TEST_F(FileOpsTest, CheckOfSourceAndTarget) {
    const std::string process = sj(u8"保存");
    write("source.txt");
    EXPECT_TRUE(tz_ChkFile(path("source.txt"), path("new.txt"), process));
    // A blank source name is refused without a box, unlike the missing source further down, which
    // gets one.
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
    // The source is missing in the last two calls as well. That Cancel is the answer kept shows
    // the target's question came before the source was looked for, and the count of three shows
    // that a refusal ends the check without a second box.
    EXPECT_EQ(state().MsgAnswer, msgbox::AnswerCancel);

    // A read-only target is refused without a question.
    msgbox::clearJournal();
    write("locked.txt");
    makeReadOnly("locked.txt");
    EXPECT_FALSE(tz_ChkFile(path("source.txt"), path("locked.txt"), process));
    ASSERT_EQ(boxes().size(), 1u);
    // The lookup of an unknown id falls back to a text that quotes the id, so the box still tells
    // which message was asked for.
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
    // Neither call shows a box: the copy reports a missing source through the log and its return
    // value, while tz_ChkFile puts up a box for it.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FileOpsTest, CopyIntoAMissingFolderIsAReportedRunTimeError) {
    write("source.txt");
    EXPECT_FALSE(tz_CopyFile(path("source.txt"), path("nope/target.txt"), sj(u8"保存")));
    ASSERT_EQ(boxes().size(), 1u);
    // A missing target folder gets a box at once, and the box carries the copy's own name for its
    // work, not the process name passed in.
    EXPECT_NE(boxes()[0].text.find(sj(u8"ファイルの複製")), std::string::npos);
}

// Failures of the copy that the operator can mend, made by the file layer's
// fault seam. The log library counts its own file operations under the same
// setting (its Start line is its first open and write), so each fault names
// an operation that only the copy reaches.
class CopyFailureTest : public FileOpsTest {
  protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        std::vector<std::string> lines = testsupport::ProgramInstall::sysMsgLines();
        // The fields are id, level, box text and log text. XXXX, YYYY and ZZZZ give way to
        // MsgParamX, MsgParamY and MsgParamZ, and level 03 leads to the critical box checked
        // below.
        lines.push_back(sj(u8"B0080,03,XXXXに失敗しました。,失敗 XXXX YYYY ZZZZ"));
        lines.push_back(sj(u8"B0081,03,XXXXができません。YYYY ZZZZ,出力先 XXXX"));
        testsupport::writeFile(install().table("SysMsg.txt"), testsupport::crlf(lines));
        // The message table is read at the start, so the added lines take effect through this
        // restart.
        ASSERT_EQ(restart(), StartupOutcome::Ready);
    }
    void TearDown() override { ::unsetenv("TZSYS_FAULT"); }
};

TEST_F(CopyFailureTest, DiskFullRefusedWriteAndDeviceErrorLeaveB0081ForTheCaller) {
    const std::string process = sj(u8"ファイル出力");
    const std::string retry = sj(u8"問題を回避し、再度、") + process + sj(u8"を行って下さい。");
    // Three reads' worth, so that the third write is the copy's own.
    write("source.dat", std::string(150'000, 'x'));
    write("target.dat", "old\r\n");
    // A fault names an operation and which call of it fails. With "write:3" the log's Start line
    // takes the first write, so the copy breaks off in the middle of the data. `number` goes into
    // the log line and `problem` into MsgParamY.
    const struct {
        const char* fault;
        int32_t number;
        const char8_t* problem;
    } cases[] = {
        {"write:3", rterr::DiskFull, u8"出力先で容量不足が発生しています。"},
        {"rename:1", rterr::PermissionDenied, u8"出力先が書き込み禁止になっています。"},
        {"fsync:1", rterr::DiskNotReady, u8"出力先、又は、出力元が準備できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        msgbox::clearJournal();
        const std::size_t lines = log().size();
        ::setenv("TZSYS_FAULT", c.fault, 1);
        // The fault is set around this one call, which keeps it away from the checks below. The
        // warning line is written while it is still set and gets through, as the fault strikes a
        // single numbered call.
        EXPECT_FALSE(tz_CopyFile(path("source.dat"), path("target.dat"), process));
        ::unsetenv("TZSYS_FAULT");
        // Even a copy that broke off between writes leaves the old bytes: the data goes to another
        // name first, and the rename that the second case makes fail is what replaces the target.
        EXPECT_EQ(testsupport::readFile(out_ / "target.dat"), "old\r\n");
        EXPECT_TRUE(boxes().empty()) << "the caller shows the message";

        const auto after = log();
        ASSERT_EQ(after.size(), lines + 2);
        EXPECT_EQ(logStatus(after[lines]), "Start");
        EXPECT_EQ(logStatus(after[lines + 1]), "Warning");
        EXPECT_EQ(logId(after[lines + 1]), "B0080");
        EXPECT_EQ(logText(after[lines + 1]), sj(u8"失敗 ") + process + " FileCopy ERR = (" +
                                                 std::to_string(c.number) + ")" +
                                                 runtimeErrorDescription(c.number));

        EXPECT_EQ(state().MsgId, "B0081");
        EXPECT_EQ(state().MsgParamX, process + sj(u8"処理"));
        EXPECT_EQ(state().MsgParamY, sj(c.problem));
        EXPECT_EQ(state().MsgParamZ, retry);
        // This plays the caller. B0080 has already gone to the log, while B0081 and its three
        // parameters wait in the state until somebody shows them.
        ASSERT_TRUE(tz_DispMsgBox());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].style, msgbox::Critical);
        EXPECT_EQ(boxes()[0].text,
                  process + sj(u8"処理ができません。") + sj(c.problem) + " " + retry);
    }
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
    // tz_DelFile refuses a read-only file, whereas vn_DeleteFile in the file layer removes one.
    // Folders and missing files are refused by both.
    EXPECT_FALSE(tz_DelFile(path("locked.txt")));
    EXPECT_TRUE(fs::exists(out_ / "locked.txt"));
    EXPECT_FALSE(tz_DelFile(path("folder")));
    EXPECT_TRUE(fs::exists(out_ / "folder"));
    EXPECT_FALSE(tz_DelFile(path("none.txt")));
}

}  // namespace
}  // namespace ostrand::test
