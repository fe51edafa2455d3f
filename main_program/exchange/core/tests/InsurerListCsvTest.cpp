// The insurer list CSV: its name in a folder, its bytes against a file
// typed from the layout, and a write that never damages an earlier file.
#include <gtest/gtest.h>

#include <cstring>

#include "ostrand/InsurerListCsv.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace ostrand::hoklist::test {
namespace {

using testsupport::sj;

// Long names "A" to "D" of groups 1 to 4; every other name is unknown.
std::optional<std::string> names(std::string_view kind, const std::string& code, int32_t form) {
    // The length test comes first in effect: with one character left, comparing strings is
    // comparing digits, so "12" cannot pass as a code between "1" and "4".
    if (kind != "hihokensya_kibo" || form != 2 || code.size() != 1 || code < "1" || code > "4")
        return std::nullopt;
    // The letter is the digit's distance from '1' added to 'A': code "3" gives 'A' + 2, "C".
    return std::string(1, static_cast<char>('A' + (code[0] - '1')));
}

// Value initialisation zeroes whatever is not set here. The text goes in by strcpy, so key and
// name must fit their arrays with the terminating zero.
rec::HokenInfoRec infoRow(const char* key, const std::string& name, int32_t insurer,
                          int32_t household, int32_t member, int32_t group) {
    rec::HokenInfoRec r{};
    std::strcpy(r.key, key);
    std::strcpy(r.name, name.c_str());
    r.insurerFormFlag = insurer;
    r.householdFormFlag = household;
    r.memberFormFlag = member;
    r.group = group;
    return r;
}

// The six forms are pairs of received and error counts for insurer, household and member forms;
// the third value of each kind is the difference. {1, 0, 120, 2, 0, 0} gives 118 household forms
// without error and a total of 121. Of the total, just the record count is filled.
rec::KnrTblRec knrRow(const char* key, const std::string& name, int32_t index,
                      std::array<int32_t, 6> forms, int32_t householdGroup, int32_t memberGroup) {
    rec::KnrTblRec r{};
    std::strcpy(r.key, key);
    std::strcpy(r.name, name.c_str());
    r.infoIndex = index;
    r.insurerForm = {forms[0], forms[1], forms[0] - forms[1]};
    r.householdForm = {forms[2], forms[3], forms[2] - forms[3]};
    r.memberForm = {forms[4], forms[5], forms[4] - forms[5]};
    r.total.records = forms[0] + forms[2] + forms[4];
    r.householdGroup = householdGroup;
    r.memberGroup = memberGroup;
    return r;
}

// The separator is added once, whether or not the folder already ends in one, and a closing
// backslash becomes a slash.
TEST(InsurerListCsv, PathInAFolder) {
    struct Case {
        std::string folder;
        std::string path;
    };
    const Case cases[] = {
        {"/media/usb", "/media/usb/R05_HOKENSYA_LIST.csv"},
        {"/media/usb/", "/media/usb/R05_HOKENSYA_LIST.csv"},
        {"/", "/R05_HOKENSYA_LIST.csv"},
        {"E:\\", "E:/R05_HOKENSYA_LIST.csv"},
        // 表 ends in the byte of a backslash, which is no separator.
        {sj(u8"/tmp/表"), sj(u8"/tmp/表/R05_HOKENSYA_LIST.csv")},
    };
    for (const Case& c : cases) EXPECT_EQ(csvPath(c.folder, "R", "05"), c.path) << c.folder;
}

// Information rows give group and form flags, management rows give the counts. Flag 2 prints as ○
// and 1 as ×, so 13101 with 2, 2, 1 and group 3 reads C,○,○,×.
TEST(InsurerListCsv, LinesAsTheLayoutGivesThem) {
    HokenInfoTableT info;
    info.rows = {
        infoRow("13101", sj(u8"千代田区"), 2, 2, 1, 3),
        infoRow("13102", sj(u8"中央区"), 2, 1, 0, 0),
        infoRow("13301", sj(u8"東京\"医師\",国保"), 1, 1, 2, 1),
        infoRow("13105", sj(u8"文京区"), 2, 2, 2, 2),
        infoRow("13105", sj(u8"文京区"), 1, 1, 1, 5),  // the first of a key and name wins
        infoRow("13106", sj(u8"台東区"), 2, 2, 2, 1),  // same key, other name: not it
    };
    info.count = static_cast<int32_t>(info.rows.size());
    KnrTableT knr;
    knr.rows = {
        knrRow("13101", sj(u8"千代田区"), 0, {1, 0, 120, 2, 0, 0}, 3, 0),
        knrRow("13102", sj(u8"中央区"), 1, {0, 0, 0, 0, 0, 0}, 0, 0),
        knrRow("13999", sj(u8"＊＊＊＊"), -1, {0, 0, 5, 1, 0, 0}, 2, 0),
        knrRow("13301", sj(u8"東京\"医師\",国保"), 2, {0, 0, 0, 0, 0, 0}, 0, 0),
        knrRow("13105", sj(u8"文京区"), 3, {0, 0, 0, 0, 7, 0}, 0, 4),
        knrRow("13106", sj(u8"台東"), 5, {1, 1, 0, 0, 0, 0}, 0, 0),
    };
    // Without this limit the 13106 row would add a sixth line to the text expected below.
    knr.count = 5;  // the last row lies past the count

    // A row whose total is 0 has blank count columns (13102, 13301), while one with forms prints
    // its zeros (13101, member 0,0). 13999 has no information row, so group and flags are blank
    // but its counts stay. A group of 0 is blank too. The name holding quotes and a comma is
    // quoted, with its inner quotes doubled.
    const std::string expected = sj(
        u8"都道府県番号,保険者番号,保険者名,群別,保険者票対象　有無,世帯票対象　有無,組合員票対象　"
        u8"有無,保険者票受付枚数,保険者票エラー枚数,世帯票受付枚数,世帯票エラー枚数,世帯票_群別,"
        u8"組合員票受付枚数,組合員票エラー枚数,組合員票_群別\r\n"
        u8"13,101,千代田区,C,○,○,×,1,0,120,2,C,0,0,\r\n"
        u8"13,102,中央区,,○,×,×,,,,,,,,\r\n"
        u8"13,999,＊＊＊＊,,,,,0,0,5,1,B,0,0,\r\n"
        u8"13,301,\"東京\"\"医師\"\",国保\",A,×,×,○,,,,,,,,\r\n"
        u8"13,105,文京区,B,○,○,○,0,0,0,0,,7,0,D\r\n");
    EXPECT_EQ(csvText(knr, info, "13", names), expected);
}

TEST(InsurerListCsv, FailedWriteKeepsTheEarlierFile) {
    testsupport::TempDir dir;
    const std::string path = (dir / "R05_HOKENSYA_LIST.csv").string();
    testsupport::writeFile(path, "earlier\r\n");
    for (const platform::fault::Op op : {platform::fault::Op::Open, platform::fault::Op::Write,
                                         platform::fault::Op::Fsync, platform::fault::Op::Rename}) {
        // One step of the write fails per round, each time on its first call, with the earlier
        // file already in place.
        platform::fault::failNth(op, 1);
        EXPECT_FALSE(writeCsv(path, "new\r\n")) << static_cast<int>(op);
        // The fault is cleared before the checks, so that it cannot reach the next round or the
        // file access that follows.
        platform::fault::reset();
        EXPECT_EQ(testsupport::readFile(path), "earlier\r\n");
        // The folder must hold the one name: a partly written helper file left behind would show
        // up here.
        EXPECT_EQ(testsupport::listFolder(dir.path()),
                  std::vector<std::string>{"R05_HOKENSYA_LIST.csv"});
    }
    // After four failures a plain write must still succeed and replace the earlier bytes.
    EXPECT_TRUE(writeCsv(path, "new\r\n"));
    EXPECT_EQ(testsupport::readFile(path), "new\r\n");
}

}  // namespace
}  // namespace ostrand::hoklist::test
