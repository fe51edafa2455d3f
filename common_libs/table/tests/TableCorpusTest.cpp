// Broken input for every loader: each case mutates a valid line of the
// table ('@' marks a text field with room to spare) and expects a status.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableFixture.h"

using testsupport::crlf;

namespace {

// One loader with a line that meets its format, so that the same mutations can run against each
// table.
struct CorpusTable {
    TableKind kind;
    std::string line;  // valid once '@' is replaced
};

// The '@' must sit in a text slot with room for two bytes, the longest replacement used below. The
// SysMsg entry has to stay first, because the last test takes its loader from index 0.
const CorpusTable kTables[] = {
    {{"SysMsg", BNT_SysMsgGet, SysMsgRec::Size}, "B0010,01,m@g,log"},
    {{"CodeInfo", BNT_TxtCodeInfoGet, CodeInfoRec::Size}, "001,12,kind,13,sh@rt,long,extra"},
    {{"CalInfo", BNT_TxtCalGet, CalInfoRec::Size}, "4,HE,4,hei@,H,19890108,20190430,1988"},
    {{"TblItem", BNT_TxtTblItemGet, TblItemRec::Size},
     "1,2,t,x,3,i,x@,a,b,c,d,e,kind,f,g,200401,0,h"},
    {{"ClsInfo", BNT_TxtClsInfoGet, ClsInfoRec::Size}, "1,2,k,c,s@,l,10,20,e"},
    {{"CodeInfot", BNT_TxtCodeInfotGet, CodeInfotRec::Size}, "1,2,k,c1,c2,s@,l,t,200401,0,e"},
};

// Replaces the first '@' only. A line without one would make replace throw std::out_of_range, as
// find then returns npos.
std::string with(const std::string& line, const std::string& bytes) {
    std::string out = line;
    out.replace(out.find('@'), 1, bytes);
    return out;
}

// The file is built by a function rather than stored, since its bytes depend on the table's own
// line. The rows are those complete before the failure.
struct CorpusCase {
    const char* what;
    std::function<std::string(const std::string&)> file;  // from the table's line
    int32_t status;
    int32_t rows;
};

const CorpusCase kCases[] = {
    {"valid", [](const std::string& l) { return crlf({with(l, "o")}); }, 0, 1},
    {"short line",
     [](const std::string& l) {
         // Three characters, under the minimum of each format.
         return crlf({with(l, "o"), "a,b"});
     },
     -3, 1},
    {"long line",
     [](const std::string& l) {
         // The added commas would give no further field, so the length alone, over 511, makes this
         // line malformed.
         return crlf({with(l, "o"), with(l, "o") + std::string(600, ',')});
     },
     -3, 1},
    {"lone CR inside a field is data",
     [](const std::string& l) {
         return crlf({with(l, "\r"), with(l, "o")});
     },
     0, 2},
    {"missing CR LF at the end",
     [](const std::string& l) { return crlf({with(l, "o")}) + with(l, "o"); }, 0, 2},
    {"LF line ends", [](const std::string& l) { return with(l, "o") + "\n" + with(l, "o") + "\n"; },
     0, 2},
    {"bad lead bytes are stored as they stand",
     [](const std::string& l) {
         // The lone \x81 is a lead byte without its trail byte. In several tables a comma follows
         // it directly and must still separate the fields.
         return crlf({with(l, "\x80\xFF"), with(l, "\x81")});
     },
     0, 2},
    {"byte 1A is data, not the end",
     [](const std::string& l) {
         return crlf({with(l, "\x1A"), with(l, "o")});
     },
     0, 2},
    {"NUL byte",
     [](const std::string& l) {
         // Built by count, because a plain "\0" literal would convert to an empty string.
         return crlf({with(l, "o"), with(l, std::string(1, '\0'))});
     },
     -3, 1},
    {"only line ends", [](const std::string&) { return std::string("\r\n"); }, -3, 0},
};

// The maximum of 5 is above the line count of each case, so -4 cannot hide the status under test.
TEST(TableCorpus, EveryLoaderGivesTheExpectedStatus) {
    testsupport::TempDir dir;
    for (const CorpusTable& table : kTables) {
        for (const CorpusCase& c : kCases) {
            const LoadResult r = loadBytes(dir, table.kind, c.file(table.line), 5);
            // EXPECT lets the loop go on after a failure, and the message names the table and
            // case.
            EXPECT_EQ(r.status, c.status) << table.kind.name << ": " << c.what;
            EXPECT_EQ(r.rows, c.rows) << table.kind.name << ": " << c.what;
        }
    }
}

TEST(TableCorpus, LoneCrAndOddBytesReachTheSlotUnchanged) {
    testsupport::TempDir dir;
    // The log text ends in a CR directly before the CR LF. Only the last CR belongs to the line
    // end; the one before it is data.
    const LoadResult r = loadBytes(dir, kTables[0].kind, crlf({"B0010,01,a\rb\x1A\xFF,log\r"}), 1);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(bnt::text(r.records.data(), SysMsgRec::MsgText), "a\rb\x1A\xFF");
    EXPECT_EQ(bnt::text(r.records.data(), SysMsgRec::LogText), "log\r");
}

}  // namespace
