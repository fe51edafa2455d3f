/*
 * Writes small table files and checks what the loader exports make of them: the status, the row
 * count and the bytes in the records. A parameterized suite covers the limits, one file per case,
 * and separate tests look into the stored slots, the argument checks and the path handling. Loads
 * that look at file content go through loadBytes, whose buffer is filled with a marker byte, so
 * untouched bytes can be recognized. The last test covers the line count, which follows looser
 * rules than loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"

using testsupport::crlf;
using testsupport::sj;

namespace {

// The size here also sets how large a buffer loadBytes allocates, so it must belong to the export
// beside it.
const TableKind kSysMsg{"SysMsg", BNT_SysMsgGet, SysMsgRec::Size};
const TableKind kCodeInfo{"CodeInfo", BNT_TxtCodeInfoGet, CodeInfoRec::Size};
const TableKind kCalInfo{"CalInfo", BNT_TxtCalGet, CalInfoRec::Size};
const TableKind kTblItem{"TblItem", BNT_TxtTblItemGet, TblItemRec::Size};
const TableKind kClsInfo{"ClsInfo", BNT_TxtClsInfoGet, ClsInfoRec::Size};
const TableKind kCodeInfot{"CodeInfot", BNT_TxtCodeInfotGet, CodeInfotRec::Size};

// 16 characters long; the cases at the line limit build on this, as 16 plus 495 commas make 511.
const std::string kMsgLine = "B0010,01,msg,log";
const std::string kCodeLine = "001,12,todoufuken_cd,13,short,long,extra";
const std::string kCalLine = "4,HE,4,heisei,H,19890108,20190430,1988";

// For a failing load, `rows` is the number of lines stored before the bad one, not zero.
struct LoadCase {
    const char* what;
    const TableKind* kind;
    std::string bytes;
    int32_t maxRows;
    int32_t status;
    int32_t rows;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Failures then show the case's description.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class TableLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(TableLoad, GivesStatusAndKeepsRowsBeforeTheFailure) {
    testsupport::TempDir dir;
    const LoadCase& c = GetParam();
    const LoadResult r = loadBytes(dir, *c.kind, c.bytes, c.maxRows);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.rows, c.rows) << c.what;
}

// The parentheses matter: they select the vector constructor that makes n copies of the line.
std::string repeatLines(const std::string& line, int n) {
    return crlf(std::vector<std::string>(static_cast<std::size_t>(n), line));
}

// Limits come in pairs, one case just inside and one just outside. An empty field does not count:
// "B0010,01,,log" has three fields and fails, while extra commas around four fields do no harm.
// The 511 character line passes and the 512 character line fails. A longer line whose tail looks
// like a record must not be read as a second row. The number of 128 zeros and a 1 has the value 1,
// but its 129 characters exceed the limit of 127. The short item line has 17 characters, one under
// its minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoad,
    testing::Values(
        LoadCase{"four fields", &kSysMsg, crlf({kMsgLine}), 5, 0, 1},
        LoadCase{"empty third field leaves three", &kSysMsg, crlf({"B0010,01,,log"}), 5, -3, 0},
        LoadCase{"leading and trailing commas give no field", &kSysMsg,
                 crlf({",B0010,,01,msg,log,"}), 5, 0, 1},
        LoadCase{"five-char id", &kSysMsg, crlf({"B0010,01,m,l", "B0020,01,m,l"}), 5, 0, 2},
        LoadCase{"six-char id", &kSysMsg, crlf({kMsgLine, "B00100,01,m,l"}), 5, -3, 1},
        LoadCase{"fifth field", &kSysMsg, crlf({kMsgLine, kMsgLine + ",x"}), 5, -3, 1},
        LoadCase{"line under four characters", &kSysMsg, crlf({kMsgLine, "a,b"}), 5, -3, 1},
        LoadCase{"exactly the maximum", &kSysMsg, repeatLines(kMsgLine, 3), 3, 0, 3},
        LoadCase{"one line over the maximum", &kSysMsg, repeatLines(kMsgLine, 4), 3, -4, 3},
        LoadCase{"final empty line", &kSysMsg, crlf({kMsgLine, kMsgLine, ""}), 5, -3, 2},
        LoadCase{"line of 511 characters", &kSysMsg, crlf({kMsgLine + std::string(495, ',')}), 5, 0,
                 1},
        LoadCase{"line of 512 characters", &kSysMsg, crlf({kMsgLine + std::string(496, ',')}), 5,
                 -3, 0},
        LoadCase{"line over 511 characters is one malformed line, not two rows", &kSysMsg,
                 crlf({kMsgLine + std::string(495, ',') + "B0020,01,m,l", kMsgLine}), 5, -3, 0},
        LoadCase{"message text of 127 characters", &kSysMsg,
                 crlf({"B0010,01," + std::string(127, 'm') + ",l"}), 5, 0, 1},
        LoadCase{"message text of 128 characters", &kSysMsg,
                 crlf({"B0010,01," + std::string(128, 'm') + ",l"}), 5, -3, 0},
        LoadCase{"era number of two characters", &kCalInfo,
                 crlf({kCalLine, "14,HE,4,heisei,H,19890108,20190430,1988"}), 5, -3, 1},
        LoadCase{"era number not a number", &kCalInfo,
                 crlf({"x,HE,4,heisei,H,19890108,20190430,1988"}), 5, -3, 0},
        LoadCase{"number 2147483647", &kCodeInfo, crlf({"001,2147483647,todoufuken_cd,13,s,l,e"}),
                 5, 0, 1},
        LoadCase{"number 2147483648", &kCodeInfo,
                 crlf({kCodeLine, "001,2147483648,todoufuken_cd,13,s,l,e"}), 5, -3, 1},
        LoadCase{"number below the int32 range", &kCodeInfo,
                 crlf({"001,-2147483649,todoufuken_cd,13,s,l,e"}), 5, -3, 0},
        LoadCase{"number with a trailing blank", &kCodeInfo,
                 crlf({"001,12 ,todoufuken_cd,13,s,l,e"}), 5, -3, 0},
        LoadCase{"number over the number reader's length", &kCodeInfo,
                 crlf({"001," + std::string(128, '0') + "1,todoufuken_cd,13,s,l,e"}), 5, -3, 0},
        LoadCase{"six code fields", &kCodeInfo, crlf({"001,12,todoufuken_cd,13,s,l"}), 5, -3, 0},
        LoadCase{"item line under 18 characters", &kTblItem, crlf({"1,2,3,4,5,6,7,8,9"}), 5, -3, 0},
        LoadCase{"item line of 18 fields", &kTblItem,
                 crlf({"1,2,t,x,3,i,x,a,b,c,d,e,kind,f,g,200401,0,h"}), 5, 0, 1},
        LoadCase{"class value of 12 characters", &kClsInfo,
                 crlf({"1,2,k,c,s,l,123456789012,-12345678901,e"}), 5, 0, 1},
        LoadCase{"class value of 13 characters", &kClsInfo, crlf({"1,2,k,c,s,l,1234567890123,1,e"}),
                 5, -3, 0},
        LoadCase{"code variant line", &kCodeInfot, crlf({"1,2,k,c1,c2,s,l,t,200401,0,e"}), 5, 0, 1},
        LoadCase{"code variant code of 3 characters", &kCodeInfot,
                 crlf({"1,2,k,c12,c2,s,l,t,200401,0,e"}), 5, -3, 0},
        LoadCase{"empty file", &kCodeInfo, "", 5, 0, 0}),
    [](const testing::TestParamInfo<LoadCase>& info) {
        // Test names may hold only letters, digits and underscores, so the descriptions cannot
        // serve. The index follows the order of the list, and inserting a case renames those after
        // it.
        return "Case" + std::to_string(info.index);
    });

TEST(TableLoad, SysMsgFieldsLandInTheirSlotsAndLeaveTheRestAlone) {
    testsupport::TempDir dir;
    // 0x5C is also the ASCII backslash, so the text survives only if it is stored as plain bytes,
    // without escape handling.
    const std::string text = sj(u8"表示ソ―");  // trail bytes 0x5C
    const LoadResult r = loadBytes(dir, kSysMsg, crlf({"B0010,01," + text + ",log text"}), 1);
    ASSERT_EQ(r.status, 0);
    // Points into r.records and is valid only as long as r lives.
    const char* rec = r.records.data();
    EXPECT_EQ(bnt::text(rec, SysMsgRec::MsgId), "B0010");
    EXPECT_EQ(bnt::text(rec, SysMsgRec::Level), "01");
    EXPECT_EQ(bnt::text(rec, SysMsgRec::MsgText), text);
    EXPECT_EQ(bnt::text(rec, SysMsgRec::LogText), "log text");
    // Bytes after each terminator and the spare bytes keep the caller's fill.
    EXPECT_EQ(rec[SysMsgRec::MsgId.offset + 6 - 1], '\0');
    // "01" takes two bytes, so its terminator is the third byte of the slot.
    EXPECT_EQ(rec[SysMsgRec::Level.offset + 2], '\0');
    // The terminator sits at offset plus size, and the byte after it must still hold the fill: the
    // loader does not pad a slot.
    EXPECT_EQ(rec[SysMsgRec::MsgText.offset + text.size() + 1], kUntouched);
    EXPECT_EQ(rec[SysMsgRec::LogText.end() - 1], kUntouched);
    // No rule of the message table names the spare bytes, so nothing may write them.
    EXPECT_EQ(std::string(rec + SysMsgRec::Spare.offset, 7), std::string(7, kUntouched));
}

// Blanks before a number are accepted here, whereas the case list above expects a trailing blank
// to fail.
TEST(TableLoad, NumbersAreStoredLittleEndianAndBlankLedNumbersLoad) {
    testsupport::TempDir dir;
    const LoadResult code = loadBytes(
        dir, kCodeInfo, crlf({"001,   258,todoufuken_cd,13,s,l,e", "002,-7,k,1,s,l,e"}), 2);
    ASSERT_EQ(code.status, 0);
    // Compares raw bytes, so a matching error in writing and reading the slot cannot hide. 258 is
    // 1 * 256 + 2, hence 02 01 00 00. The explicit length is needed because the literal contains
    // NULs.
    EXPECT_EQ(std::string(code.records.data() + 4, 4), std::string("\x02\x01\x00\x00", 4));
    // Reading the second row also checks the step between rows, and -7 checks the sign.
    EXPECT_EQ(bnt::int32(bnt::row(code.records.data(), 1, CodeInfoRec::Size), CodeInfoRec::Number),
              -7);
    EXPECT_EQ(bnt::text(code.records.data(), CodeInfoRec::CodeKind), "todoufuken_cd");
    EXPECT_EQ(bnt::text(code.records.data(), CodeInfoRec::Extra), "e");

    // "000000000015" uses all 12 characters a value field may have and still means 15.
    const LoadResult cls = loadBytes(dir, kClsInfo, crlf({"1,2,k,c,s,l,  -120,000000000015,e"}), 1);
    ASSERT_EQ(cls.status, 0);
    // Exact comparison is sound here, as small whole numbers have an exact double form.
    EXPECT_EQ(bnt::float64(cls.records.data(), ClsInfoRec::Value1), -120.0);
    EXPECT_EQ(bnt::float64(cls.records.data(), ClsInfoRec::Value2), 15.0);
    EXPECT_EQ(bnt::text(cls.records.data(), ClsInfoRec::Extra), "e");

    // The one-character era number becomes an integer, while the dates and the base year stay
    // text.
    const LoadResult cal = loadBytes(dir, kCalInfo, crlf({kCalLine}), 1);
    ASSERT_EQ(cal.status, 0);
    EXPECT_EQ(bnt::int32(cal.records.data(), CalInfoRec::EraNo), 4);
    EXPECT_EQ(bnt::text(cal.records.data(), CalInfoRec::StartDate), "19890108");
    EXPECT_EQ(bnt::text(cal.records.data(), CalInfoRec::BaseYear), "1988");
}

// The path is missing too, so a load that tried the file first would return -2 instead of -4. The
// row count keeps its -99 because nothing is written before the maximum is accepted.
TEST(TableLoad, MaximumBelowOneFailsBeforeTheFileIsOpened) {
    int32_t rows = -99;
    char record[SysMsgRec::Size];
    EXPECT_EQ(BNT_SysMsgGet("/no/such/file", 0, record, &rows), -4);
    EXPECT_EQ(rows, -99);
    EXPECT_EQ(BNT_SysMsgGet("/no/such/file", -1, record, &rows), -4);
}

// One status covers a missing file, a folder, a null path, an invalid path and null output
// pointers.
TEST(TableLoad, UnopenablePathsGiveMinusTwo) {
    testsupport::TempDir dir;
    char record[SysMsgRec::Size];
    int32_t rows = -99;
    EXPECT_EQ(BNT_SysMsgGet((dir / "missing.txt").c_str(), 1, record, &rows), -2);
    EXPECT_EQ(BNT_SysMsgGet(dir.str().c_str(), 1, record, &rows), -2);  // a folder
    EXPECT_EQ(BNT_SysMsgGet(nullptr, 1, record, &rows), -2);
    EXPECT_EQ(BNT_SysMsgGet("\x81", 1, record, &rows), -2);  // not code page 932
    // With a file that loads, the -2 of the next two calls can only come from the null pointers.
    testsupport::writeFile(dir / "t.txt", crlf({kMsgLine}));
    EXPECT_EQ(BNT_SysMsgGet((dir / "t.txt").c_str(), 1, nullptr, &rows), -2);
    EXPECT_EQ(BNT_SysMsgGet((dir / "t.txt").c_str(), 1, record, nullptr), -2);
}

// The file is created as "表Msg.txt" and asked for as "表MSG.TXT". The second byte of 表 in code page
// 932 is 0x5C, the backslash, and must not be taken for a folder separator.
TEST(TableLoad, OpensACodePage932PathAndMatchesItsNameWithoutCase) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "表Msg.txt", crlf({kMsgLine}));
    char record[SysMsgRec::Size];
    int32_t rows = 0;
    const std::string cp932Path = dir.str() + "/" + sj(u8"表") + "MSG.TXT";
    EXPECT_EQ(BNT_SysMsgGet(cp932Path.c_str(), 1, record, &rows), 0);
    EXPECT_EQ(rows, 1);
}

// Counting does not judge the lines: empty and overlong ones count too, although a loader rejects
// them. The result is thus a size for the array and no promise that the load succeeds.
TEST(RecordGet, CountsEveryLineOnce) {
    testsupport::TempDir dir;
    struct Case {
        std::string bytes;
        int32_t lines;
    };
    // The line of 5000 characters is far over the loader's limit of 511, yet must not be counted
    // in pieces.
    const Case cases[] = {
        {"", 0},
        {"a\r\nb\r\n", 2},
        {"a\r\nb", 2},                              // last line without line end
        {"a\r\n\r\n", 2},                           // a final empty line
        {std::string(5000, 'x') + "\r\nb\r\n", 2},  // a long line counts once
        {"a\rb\n", 1},                              // a lone CR is data
    };
    for (const Case& c : cases) {
        testsupport::writeFile(dir / "t.txt", c.bytes);
        // Starts at -99, so an export that returned 0 without writing the count would be noticed.
        int32_t lines = -99;
        EXPECT_EQ(BNT_RecordGet((dir / "t.txt").c_str(), &lines), 0);
        EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
    }
    int32_t lines = -99;
    EXPECT_EQ(BNT_RecordGet((dir / "missing.txt").c_str(), &lines), -2);
    EXPECT_EQ(BNT_RecordGet(nullptr, &lines), -2);
    // t.txt still exists from the last case, so the -2 comes from the null count pointer and not
    // from the path.
    EXPECT_EQ(BNT_RecordGet((dir / "t.txt").c_str(), nullptr), -2);
}

}  // namespace
