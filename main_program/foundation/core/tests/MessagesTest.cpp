/*
 * Checks how a message id turns into a box, a log line or both. Callers put MsgId and the
 * parameters X, Y and Z into the shared state; tz_DispMsgBox or tz_SystemLog then looks the id up
 * in the message table, fills in the text and clears the id, which stays only when the log cannot
 * be written. Run-time errors take another way: trapped() turns an exception into a numbered
 * report with a box and a log line.
 */
#include <sys/stat.h>

#include "StateFixture.h"
#include "ostrand/Messages.h"
#include "ostrand/SysErr.h"

namespace ostrand::test {
namespace {

class MessagesTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        msgbox::clearJournal();
    }
    // Sets all four fields, so nothing from an earlier message shows through. The call must answer
    // true even for an id that is not in the table.
    void show(const std::string& id, const std::string& x = "", const std::string& y = "",
              const std::string& z = "") {
        state().MsgId = id;
        state().MsgParamX = x;
        state().MsgParamY = y;
        state().MsgParamZ = z;
        EXPECT_TRUE(tz_DispMsgBox());
    }
};

TEST_F(MessagesTest, LevelsChooseTheBoxAndTheAnswer) {
    struct Case {
        std::string id;
        int32_t scripted;
        std::string text;
        int32_t style;
        int32_t answer;
    };
    // Styles and the expected answers are plain numbers, which pins the values themselves: a
    // scripted AnswerYes has to arrive as 6 and AnswerNo as 7. The last three rows are incomplete
    // table entries, which still give a box of style 48 with a substitute text.
    const Case cases[] = {
        {"B0090", msgbox::AnswerYes, sj(u8"登録しますか？"), 36, 6},
        {"B0090", msgbox::AnswerNo, sj(u8"登録しますか？"), 36, 7},
        {"B0100", 1, sj(u8"登録が正しくありません。"), 48, 1},
        {"B0120", 1, sj(u8"登録を入力してください。"), 64, 1},
        {"B0500", 1, sj(u8"詳細を読めません。（エラーレベル未検出）"), 48, 1},
        {"B0600", 1, sj(u8"レベルなし。（エラーレベル未検出）"), 48, 1},
        {"B0700", 1, sj(u8"エラーコードB0700の内容は不明です。"), 48, 1},
    };
    for (const Case& c : cases) {
        msgbox::clearJournal();
        msgbox::scriptAnswers({c.scripted});
        show(c.id, sj(u8"登録"));
        ASSERT_EQ(boxes().size(), 1u) << c.id;
        EXPECT_EQ(boxes()[0].text, c.text) << c.id;
        EXPECT_EQ(boxes()[0].style, c.style) << c.id;
        EXPECT_EQ(boxes()[0].title, sj(u8"ケルナ　報告システム"));
        EXPECT_EQ(state().MsgAnswer, c.answer) << c.id;
        EXPECT_EQ(msgbox::beepCount(), 1) << c.id;
        // Cleared fields keep the next message from picking up these values.
        EXPECT_TRUE(state().MsgId.empty() && state().MsgParamX.empty());
    }
}

TEST_F(MessagesTest, IdsThatCannotBeShownGetFixedTexts) {
    const std::pair<std::string, std::string> cases[] = {
        {"B9999", sj(u8"エラーコードB9999は存在しません。")},
        {"", sj(u8"エラーコードは存在しません。")},
        {"B00100", ""},
    };
    for (const auto& [id, text] : cases) {
        msgbox::clearJournal();
        show(id);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, text) << id;
        EXPECT_EQ(boxes()[0].style, 48);
        // The answer is 0, not that of a button, so a caller that compares it with Yes or No finds
        // neither.
        EXPECT_EQ(state().MsgAnswer, 0);
    }
    // Without a table the lookup has nothing to search.
    int32_t answer = 9;
    // Here false does not mean silence: the box is shown all the same.
    EXPECT_FALSE(vn_MsgBox("T", sysLogPath(), "B0010", "", "", "", SysMsgTableT{}, answer));
    EXPECT_EQ(lastBoxText(), sj(u8"エラーコードB0010の内容にNULLが含まれてます。"));
    EXPECT_FALSE(vn_MsgBox("", sysLogPath(), "B0010", "", "", "", state().SysMsgTable, answer));
}

TEST_F(MessagesTest, CriticalLevelLogsAWarningLineFirst) {
    show("B0010", "X1", "Y1", "Z1");
    EXPECT_EQ(lastBoxText(), sj(u8"X1に失敗しました。Y1 Z1"));
    const std::string line = install().sysLogLines().back();
    EXPECT_EQ(logStatus(line), "Warning");
    EXPECT_EQ(logId(line), "B0010");
    EXPECT_EQ(logText(line), sj(u8"失敗 X1 Y1 Z1"));
    EXPECT_EQ(line.substr(39, 7), "Ostrand");
}

TEST_F(MessagesTest, CriticalLevelWithAReadOnlyLogShowsTheBoxAndAnswersNothing) {
    ::chmod(install().sysLog().c_str(), 0444);
    const std::size_t lines = install().sysLogLines().size();
    // show() expects true, so a log line that could not be written does not make the display fail;
    // it is the answer of 0 that differs.
    show("B0010");
    EXPECT_EQ(install().sysLogLines().size(), lines);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(state().MsgAnswer, 0);
}

TEST_F(MessagesTest, SystemLogWritesTheLogTextAndKeepsTheMessageWhenItCannot) {
    state().MsgId = "B0040";
    state().MsgParamX = sj(u8"報告システム");
    EXPECT_TRUE(tz_SystemLog(5));
    const std::string line = install().sysLogLines().back();
    EXPECT_EQ(logStatus(line), "End");
    EXPECT_EQ(logText(line), sj(u8"報告システム 終了"));
    EXPECT_TRUE(state().MsgId.empty());

    state().MsgId = "B9999";
    EXPECT_TRUE(tz_SystemLog(2));
    EXPECT_EQ(logText(install().sysLogLines().back()), sj(u8"エラーコードB9999は存在しません。"));

    std::filesystem::remove(install().sysLog());
    // A folder in the log's place cannot be opened for writing by any user, whereas a read-only
    // mode would not stop a privileged one.
    std::filesystem::create_directory(install().sysLog());
    state().MsgId = "B0040";
    EXPECT_FALSE(tz_SystemLog(5));
    EXPECT_EQ(state().MsgId, "B0040");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MessagesTest, PutLogMarksIndentsAndPads) {
    const std::string path = (install().folder("LOG") / "put.log").string();
    EXPECT_TRUE(vn_PutLog(path, "ABC", "00", 2, 10));
    EXPECT_TRUE(vn_PutLog(path, "ABC", "01", 0, 0));
    EXPECT_FALSE(vn_PutLog(path, "ABC", "21", 0, 0));
    EXPECT_FALSE(vn_PutLog(path, "", "00", 0, 0));
    // The width of 10 includes the indent: 2 blanks, "ABC" and 5 blanks. "01" puts the mark in
    // front, and width 0 adds no padding. The two refused calls have left nothing in the file.
    EXPECT_EQ(testsupport::readFile(path), "  ABC     \r\n" + sj(u8"□") + "ABC\r\n");
}

TEST_F(MessagesTest, RunTimeErrorReportAndItsLogLine) {
    EXPECT_TRUE(vn_SysErr(sj(u8"題"), sysLogPath(), "tz_GetTextData", sj(u8"構造体作成処理"),
                          sj(u8"テキストデータより構造体作成"), 9, sj(u8"範囲外")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, sj(u8"題 - システムエラー発生"));
    EXPECT_EQ(boxes()[0].style, 16);
    EXPECT_EQ(boxes()[0].text,
              sj(u8"システム担当者へ連絡して下さい。\r\n\r\n"
                 u8"［処理名称］      ： 構造体作成処理 - テキストデータより構造体作成\r\n"
                 u8"［発生場所］      ： tz_GetTextData\r\n"
                 u8"［エラー発生番号］ ： 9\r\n"
                 u8"［エラー発生理由］ ： 範囲外\r\n"));
    const std::string line = install().sysLogLines().back();
    EXPECT_EQ(logStatus(line), "Warning");
    // The error number stands in the id column, and the description alone is the log text.
    EXPECT_EQ(logId(line), "9");
    EXPECT_EQ(logText(line), sj(u8"範囲外"));

    msgbox::clearJournal();
    const std::size_t lines = install().sysLogLines().size();
    // Without a description, or with number 0, there is no error to report: neither box nor log
    // line appears.
    EXPECT_FALSE(vn_SysErr(sj(u8"題"), sysLogPath(), "p", "q", "r", 9, ""));
    EXPECT_FALSE(vn_SysErr(sj(u8"題"), sysLogPath(), "p", "q", "r", 0, "d"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(install().sysLogLines().size(), lines);
}

TEST_F(MessagesTest, ErrnoValuesMapToTheNumbersCallersBranchOn) {
    EXPECT_EQ(runtimeErrorNumberOfErrno(ENOENT), 53);
    EXPECT_EQ(runtimeErrorNumberOfErrno(ENOSPC), 61);
    EXPECT_EQ(runtimeErrorNumberOfErrno(EACCES), 70);
    EXPECT_EQ(runtimeErrorNumberOfErrno(EROFS), 70);
    EXPECT_EQ(runtimeErrorNumberOfErrno(ENOMEDIUM), 71);
    const TrapTexts where{"tz_Test", u8"処理", u8"場所"};
    // file_size throws for the missing path; trapped() catches that, reports it and answers false
    // in place of the lambda's true. ENOENT becomes 53, the id of the log line.
    EXPECT_FALSE(trapped(where, [] {
        (void)std::filesystem::file_size("/nonexistent/file");
        return true;
    }));
    EXPECT_EQ(logId(install().sysLogLines().back()), "53");
    EXPECT_NE(lastBoxText().find(sj(u8"ファイルが見つかりません。")), std::string::npos);
}

}  // namespace
}  // namespace ostrand::test
