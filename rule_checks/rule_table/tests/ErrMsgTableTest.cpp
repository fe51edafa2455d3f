/*
 * Checks the two calls on the check-message table, TZL_ErrMsgGet (text file to array of ErrMsgRec)
 * and TZL_ErrMsgChg (key to array index), through their status, count and index. Most loader tests
 * build file bytes from kLine and pass them to load(), which writes a temporary file and returns
 * what the call left behind. The buffer and the count start with recognisable values, so a field
 * that was never written can be told from one set to zero. The lookup test searches an array that
 * the loader filled, so it depends on loading as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TZL_Common.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using testsupport::crlf;

// The seven required fields and no item codes, 48 characters in all. Tests append ",count,code..."
// to it, so it must stay valid and must not end in a comma-separated count of its own.
const std::string kLine = "01,10000,00000,12222,0,Message text,detail01.txt";

struct Loaded {
    int32_t status;
    int32_t count;
    std::vector<ErrMsgRec> records;
};

// Loads `bytes` from a file into an array of `capacity` records filled with
// 0xAA, so that fields the loader does not set stand out.
Loaded load(const std::string& bytes, int32_t capacity = 8) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "err.txt", bytes);
    // The count starts at -99, which no load returns, so a count of 0 or more must have been
    // written by the call.
    Loaded out{0, -99, std::vector<ErrMsgRec>(static_cast<std::size_t>(capacity))};
    std::memset(out.records.data(), 0xAA, out.records.size() * sizeof(ErrMsgRec));
    out.status = TZL_ErrMsgGet((dir / "err.txt").c_str(), capacity, out.records.data(), &out.count);
    return out;
}

// Starts with a comma so that it can follow a count directly: codes(3) gives ",C1,C2,C3". Even
// "C100" is within the seven characters a code may have, and a line with 100 codes stays far below
// the line limit, so only the number of codes can get it refused.
std::string codes(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += ",C" + std::to_string(i);
    return s;
}

TEST(ErrMsgGet, LoadsEveryFieldOfALine) {
    const auto r = load(crlf({kLine + ",2,A01,A02", "02,01000,1,2,1,Other,d.txt"}));
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 2);
    const ErrMsgRec& a = r.records[0];
    EXPECT_STREQ(a.head.ruleKey, "01");
    EXPECT_STREQ(a.head.enableFlags, "10000");
    EXPECT_STREQ(a.head.extraFlags, "00000");
    EXPECT_STREQ(a.head.severity, "12222");
    EXPECT_STREQ(a.head.checkLevel, "0");
    EXPECT_STREQ(a.head.message, "Message text");
    EXPECT_STREQ(a.head.detailFile, "detail01.txt");
    EXPECT_EQ(a.head.itemCodeCount, 2);
    EXPECT_STREQ(a.itemCodes[0], "A01");
    EXPECT_STREQ(a.itemCodes[1], "A02");
    // The record is cleared before it is filled: nothing of the buffer's old
    // bytes survives, not even in the slots a seven-field line leaves alone.
    const ErrMsgRec& b = r.records[1];
    EXPECT_EQ(b.head.itemCodeCount, 0);
    EXPECT_EQ(b.head.reserved[0], 0);
    // A line carries at most 99 codes, so no line fills the hundredth slot; it can be zero only if
    // the whole record was cleared.
    EXPECT_EQ(b.itemCodes[99][7], 0);
    EXPECT_EQ(b.head.message[127], 0);
}

TEST(ErrMsgGet, SeparatorsAndLineEnds) {
    // Doubled, leading and trailing commas are one separator; a last line
    // without a line end loads like the others; LF alone ends a line too.
    const std::string doubled = "01,,10000,00000,12222,0,Message text,detail01.txt,2,A01,A02";
    const auto r = load(",," + doubled + ",\n" + kLine + ",2,A01,A02");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 2);
    // Comparing whole records also covers the unused code slots and the text after each
    // terminator, which field-by-field checks would pass over.
    EXPECT_EQ(std::memcmp(&r.records[0], &r.records[1], sizeof(ErrMsgRec)), 0);
}

TEST(ErrMsgGet, EmptyFileLoadsNothing) {
    const auto r = load("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 0);
}

struct BadCase {
    const char* name;
    std::string line;
    int32_t status;
};

// The cases come in pairs around a limit, one value that still loads beside the first that does
// not. Too few fields do not always give the same status: "01,1,1" is -3, while a longer line with
// six fields is -4.
TEST(ErrMsgGet, StatusOfEachKindOfBadLine) {
    const std::vector<BadCase> cases = {
        {"99 item codes load", kLine + ",99" + codes(99), 0},
        {"a 100th item code", kLine + ",100" + codes(100), -4},
        {"15-character key loads", "123456789012345,1,1,1,0,m,d", 0},
        {"16-character key", "1234567890123456,1,1,1,0,m,d", -3},
        {"two-character level", "01,1,1,1,00,m,d", -3},
        {"128-byte message", "01,1,1,1,0," + std::string(128, 'm') + ",d", -3},
        {"127-byte message loads", "01,1,1,1,0," + std::string(127, 'm') + ",d", 0},
        {"32-byte detail name", "01,1,1,1,0,m," + std::string(32, 'd'), -3},
        {"six-character flags", "01,100000,1,1,0,m,d", -3},
        {"line shorter than 7", "01,1,1", -3},
        {"empty line", "", -3},
        {"six fields", "01,10000,0,1,0,message", -4},
        {"code while count is 0", kLine + ",0,A01", -3},
        {"count 3 with two codes", kLine + ",3,A01,A02", -4},
        {"count 1 without codes", kLine + ",1", -4},
        {"eight-character code", kLine + ",1,A0123456", -3},
        {"seven-character code loads", kLine + ",1,A012345", 0},
        {"count not a number", kLine + ",2x,A01,A02", -3},
        {"count above 2147483647", kLine + ",2147483648", -3},
        {"blank-led count", kLine + ",  1,A01", 0},
        {"count longer than 127 characters", kLine + "," + std::string(127, ' ') + "1,A01", -3},
    };
    for (const auto& c : cases) {
        // A valid line on either side shows where loading stops. A good middle line gives count 3;
        // a bad one gives 1, because the line before it stays counted and the one after it is not
        // reached.
        const auto r = load(crlf({kLine, c.line, kLine}));
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.count, c.status == 0 ? 3 : 1) << c.name;
    }
}

TEST(ErrMsgGet, LongLineIsRefusedWholeNotSplit) {
    // Runs of commas are one separator, so commas pad a valid line to any
    // length: 1022 characters load, 1023 are a format error, and the part of
    // a long line behind the reader's limit never becomes a rule of its own.
    const std::string head = kLine + ",1,A01";
    // The head is 54 characters, so 968 commas bring the line to exactly 1022; its CR LF is not
    // part of that length.
    const std::string fits = head + std::string(1022 - head.size(), ',');
    EXPECT_EQ(load(crlf({fits, kLine})).count, 2);
    const auto over = load(crlf({fits + ",", kLine}));
    EXPECT_EQ(over.status, -3);
    EXPECT_EQ(over.count, 0);
    // The text behind the limit is a valid seven-field line by itself. A reader that cut the line
    // at 1022 characters would return status 0 and two rules here.
    const auto split = load(crlf({fits + "02,1,1,1,0,m,d"}));
    EXPECT_EQ(split.status, -3);
    EXPECT_EQ(split.count, 0);
}

TEST(ErrMsgGet, CountAgainstTheArraySize) {
    // Exactly filling the array is no error. With a third line the status is -4, yet the two
    // records that fitted remain counted.
    EXPECT_EQ(load(crlf({kLine, kLine}), 2).status, 0);
    const auto over = load(crlf({kLine, kLine, kLine}), 2);
    EXPECT_EQ(over.status, -4);
    EXPECT_EQ(over.count, 2);

    ErrMsgRec one{};
    int32_t count = -99;
    // The path does not exist in either call, so the different statuses show the order of the
    // checks: a capacity of 0 is refused before the file is looked for. Both failures leave the
    // count untouched, unlike a bad line, which reports the records loaded so far.
    EXPECT_EQ(TZL_ErrMsgGet("/nonexistent/err.txt", 0, &one, &count), -4);
    EXPECT_EQ(count, -99);
    EXPECT_EQ(TZL_ErrMsgGet("/nonexistent/err.txt", 1, &one, &count), -2);
    EXPECT_EQ(count, -99);
}

TEST(ErrMsgGet, FindsTheFileWhateverTheCaseOfItsName) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "ERR_MSG.TXT", crlf({kLine}));
    ErrMsgRec rec{};
    int32_t count = 0;
    // Only the upper-case name exists, so on a case-sensitive file system opening the path as
    // given would fail.
    EXPECT_EQ(TZL_ErrMsgGet((dir / "err_msg.txt").c_str(), 1, &rec, &count), 0);
    EXPECT_EQ(count, 1);
}

TEST(ErrMsgChg, FindsTheFirstExactKey) {
    // "130-1" stands before "130" so that a prefix match would wrongly give index 0, and the
    // second "130" shows that the earlier of two equal keys wins.
    const auto r = load(
        crlf({"130-1,1,1,1,0,m,d", "130,1,1,1,0,m,d", "02,1,1,1,0,m,d", "130,1,1,1,0,second,d"}));
    ASSERT_EQ(r.count, 4);
    int32_t index = 7;
    EXPECT_EQ(TZL_ErrMsgChg("130", 4, r.records.data(), &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(TZL_ErrMsgChg("130-1", 4, r.records.data(), &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(TZL_ErrMsgChg("13", 4, r.records.data(), &index), -2);
    EXPECT_EQ(index, -1);
    // A trailing blank counts as part of the key. The next two calls show that the count bounds
    // the search: "02" is at index 2, so it is not found among the first 2 rows, nor among 0.
    EXPECT_EQ(TZL_ErrMsgChg("02 ", 4, r.records.data(), &index), -2);
    EXPECT_EQ(TZL_ErrMsgChg("02", 2, r.records.data(), &index), -2);
    EXPECT_EQ(TZL_ErrMsgChg("02", 0, r.records.data(), &index), -2);
    EXPECT_EQ(TZL_ErrMsgChg(nullptr, 4, r.records.data(), &index), -1);
    EXPECT_EQ(index, -1);
}

}  // namespace
