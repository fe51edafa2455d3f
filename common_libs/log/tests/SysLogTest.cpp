#include <filesystem>
#include <string>

#include "Brn_Log.h"
#include "LogFixture.h"
#include "testsupport/SpecialNodes.h"

using testsupport::sj;

namespace {

class SysLog : public LogTest {
  protected:
    // Writes one line into a fresh log and returns the file's bytes.
    std::string line(int32_t status, const char* id, const char* program, const char* text) {
        std::filesystem::remove(dir / "sys.log");
        EXPECT_EQ(BNL_SysLog(status, path("sys.log").c_str(), id, program, text), 0);
        return read("sys.log");
    }
};

// Columns 0-67 of a line whose values all fit their columns.
std::string head(const std::string& status, const std::string& program, const std::string& id) {
    auto pad = [](std::string s, std::size_t width) {
        s.resize(width, ' ');
        return s;
    };
    return pad(kFixedStamp, 26) + pad(status, 13) + pad(program, 20) + pad(id, 9);
}

TEST_F(SysLog, StartLineHasItsFixedColumns) {
    const std::string text = sj(u8"報告システム") + sj(u8" 起動");
    EXPECT_EQ(
        line(SysLogStatus::Start, "0", "Ostrand", text.c_str()),
        "2024-01-05(Fri) 09:03:07  Start        Ostrand             0        " + text + "\r\n");
}

TEST_F(SysLog, EachStatusHasItsWordPaddedToThirteen) {
    const char* words[] = {"Successful   ", "Unsuccessful ", "Warning      ",
                           "Start        ", "End          ", "Cancel       "};
    for (int32_t status = 1; status <= 6; ++status) {
        const std::string bytes = line(status, "B0040", "P", "some text");
        EXPECT_EQ(bytes.substr(26, 13), words[status - 1]);
        EXPECT_EQ(bytes, head(words[status - 1], "P", "B0040") + "some text\r\n");
    }
}

TEST_F(SysLog, ShortTextsKeepTheSeventyColumnTemplate) {
    EXPECT_EQ(line(1, "B0010", "P", ""), head("Successful", "P", "B0010") + "  \r\n");
    EXPECT_EQ(line(1, "B0010", "P", "x"), head("Successful", "P", "B0010") + "x \r\n");
    EXPECT_EQ(line(1, "B0010", "P", "xy"), head("Successful", "P", "B0010") + "xy\r\n");
    EXPECT_EQ(line(1, nullptr, nullptr, nullptr), head("Successful", "", "") + "  \r\n");
}

TEST_F(SysLog, LongValuesRunOnAndAreOverwrittenByTheNext) {
    // A 25-character program name fills columns 39-63; the id overwrites from 59.
    EXPECT_EQ(line(3, "0", "ABCDEFGHIJKLMNOPQRSTUVWXY", "t1"),
              head("Warning", "", "").substr(0, 39) + "ABCDEFGHIJKLMNOPQRST" + "0VWXY    t1\r\n");
    // A long id runs into the text columns; the text overwrites it, and
    // without text the line still ends at column 70.
    EXPECT_EQ(line(3, "ABCDEFGHIJKL", "P", ""),
              head("Warning", "P", "").substr(0, 59) + "ABCDEFGHIJK\r\n");
    EXPECT_EQ(line(3, "ABCDEFGHIJKL", "P", "txt"),
              head("Warning", "P", "").substr(0, 59) + "ABCDEFGHItxt\r\n");
}

TEST_F(SysLog, ControlBytesInsideFieldsBecomeBlanks) {
    EXPECT_EQ(line(2, "B\n1", "P\x01G", "a\r\nb\tc\x7F"),
              head("Unsuccessful", "P G", "B 1") + "a  b c \r\n");
}

TEST_F(SysLog, LongTextIsCutToTheLineOnACharacterBoundary) {
    const std::string h = head("End", "P", "B0040");
    const std::string fits(442, 'a');
    EXPECT_EQ(line(5, "B0040", "P", fits.c_str()), h + fits + "\r\n");
    EXPECT_EQ(line(5, "B0040", "P", (fits + "bcd").c_str()), h + fits + "\r\n");
    // The double-byte character at 441-442 does not fit: cut before it.
    const std::string straddling = std::string(441, 'a') + sj(u8"表") + "z";
    EXPECT_EQ(line(5, "B0040", "P", straddling.c_str()), h + std::string(441, 'a') + "\r\n");
    const std::string kanji = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += sj(u8"ソ");
        return s;
    }();
    EXPECT_EQ(line(5, "B0040", "P", kanji.c_str()), h + kanji.substr(0, 442) + "\r\n");
}

TEST_F(SysLog, LinesAreAppended) {
    const std::string log = path("sys.log");
    testsupport::writeFile(log, "earlier\r\n");
    ASSERT_EQ(BNL_SysLog(4, log.c_str(), "0", "P", "one"), 0);
    ASSERT_EQ(BNL_SysLog(5, log.c_str(), "0", "P", "two"), 0);
    EXPECT_EQ(read("sys.log"), "earlier\r\n" + head("Start", "P", "0") + "one\r\n" +
                                   head("End", "P", "0") + "two\r\n");
}

TEST_F(SysLog, FailuresWriteNothing) {
    const std::string log = path("sys.log");
    EXPECT_EQ(BNL_SysLog(0, log.c_str(), "0", "P", "t"), -1);
    EXPECT_EQ(BNL_SysLog(7, log.c_str(), "0", "P", "t"), -1);
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(BNL_SysLog(1, path("no/such/folder.log").c_str(), "0", "P", "t"), -2);
    EXPECT_EQ(BNL_SysLog(1, nullptr, "0", "P", "t"), -2);
    ::setenv("TZSYS_FIXED_TIME", "20240231000000", 1);  // no such day: no clock
    EXPECT_EQ(BNL_SysLog(1, log.c_str(), "0", "P", "t"), -4);
    EXPECT_FALSE(std::filesystem::exists(log));
}

// A log linked to a character device (/dev/null drops it) takes the line
// there, which changes nothing; one that leads, directly or through links, to
// a fifo, a socket or a folder is refused at once, never waited on. The node
// stays as it was.
TEST_F(SysLog, OnlyACharacterDeviceTakesALineInPlaceOfAFile) {
    int made = 0;
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            SCOPED_TRACE(testsupport::nameOf(kind) + " " + testsupport::nameOf(reach));
            const testsupport::NodeBehindName node(dir / std::to_string(++made), "sys.log", kind,
                                                   reach);
            const std::string before = node.state();
            const int32_t expected = kind == testsupport::NodeKind::CharacterDevice ? 0 : -2;
            const testsupport::ChildCall result = testsupport::callInChild(
                [&] { return BNL_SysLog(1, node.str().c_str(), "0", "P", "t") == expected; });
            ASSERT_TRUE(result.returned) << "blocked";
            EXPECT_TRUE(result.answer);
            EXPECT_EQ(node.state(), before);
        }
    }
}

TEST_F(SysLog, OpensACodePage932Path) {
    const std::string log = dir.str() + "/" + sj(u8"表.log");
    ASSERT_EQ(BNL_SysLog(1, log.c_str(), "0", "P", "t"), 0);
    EXPECT_EQ(read("表.log"), head("Successful", "P", "0") + "t \r\n");
}

}  // namespace
