// The pre-check of the whole input file: sizes, and every finding of every
// line reported in file order with its record number; nothing is stored.
#include <cstdio>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

const char* const kLength = "      ◇ １レコードサイズ不正              --- レコード番号 [%5d] ";
const char* const kKind = "      ◇ 調査票種別不正                    --- レコード番号 [%5d] ";
const char* const kYear = "      ◇ 調査年度不正                      --- レコード番号 [%5d] ";
const char* const kPrefecture = "      ◇ 都道府県番号不正                  --- レコード番号 [%5d] ";
const char* const kInsurer = "      ◇ 保険者番号不正                    --- レコード番号 [%5d] ";
const char* const kCategory = "      ◇ 保険者区分不正                    --- レコード番号 [%5d] ";
const char* const kGroup = "      ◇ 群別エラー                        --- レコード番号 [%5d] ";
const char* const kCount = "      ◇ 個人レコード数範囲エラー          --- レコード通番 [%5d] ";
const char* const kNumbering =
    "      ◇ 個人レコード数と世帯主・世帯員数が不一致  --- レコード通番 [%5d] ";

std::string at(const char* format, int line) {
    char text[256];
    std::snprintf(text, sizeof text, format, line);
    return text;
}

// Person slot p of a household line, and its number.
std::pair<int, std::string> person(int p, const std::string& number) {
    return {50 + 934 + 67 * p, number};
}

// A household line whose persons 0 to count-1 are numbered right.
std::string household(const std::string& count, int persons,
                      std::map<int, std::string> items = {}) {
    items[50 + 932] = count;
    for (int p = 0; p < persons; ++p) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", p);
        items.insert(person(p, number));
    }
    return record(2, items);
}

const char* kindName(int kind) {
    return kind == 1 ? "保険者票" : kind == 2 ? "世帯票" : "組合員票";
}

class PreCheck : public Reception {
  protected:
    // The pre-check log (header, banner, one line per finding, end line)
    // and one Cancel line per finding between Start and End.
    void expectFindings(int kind, const std::vector<std::string>& findings) {
        std::string tail =
            "    ■ 入力ファイル名： " + inputPath() +
            " \r\n\r\n    ★★ 調査票データ（他システムデータ） 事前チェックエラー ★★ \r\n\r\n";
        for (const std::string& line : findings) tail += line + "\r\n";
        tail += "\r\n                             －－－  End －－－  \r\n\r\n";
        const std::string log = readLog(kind);
        ASSERT_GE(log.size(), tail.size()) << log;
        EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
        EXPECT_EQ(log.find("実行時間"), std::string::npos);
        const std::string name = kindName(kind);
        std::vector<std::string> lines = {
            sysLogLine("Start", "C0010", "データ受付プロセス・" + name + "データチェック")};
        for (const std::string& line : findings)
            lines.push_back(
                sysLogLine("Cancel", "C0011", "受付中止・" + name + "データチェック ⇒" + line));
        lines.push_back(
            sysLogLine("End", "C0010",
                       "受付処理・" + name + "データチェック [入力データ事前チェックエラー ]"));
        EXPECT_EQ(sysLog(), lines);
        EXPECT_EQ(store(kind), "");
    }
};

TEST_F(PreCheck, HouseholdFindingsInFileOrder) {
    const std::vector<std::string> lines = {
        household(" 2", 2),
        household(" 2", 2, {{0, "2022"}, {50, "14"}}),
        household("03", 2, {person(2, "01")}),
        household("5 ", 2),
        household(" 1", 0, {person(0, "  ")}),
        household(" 2", 2, {{22, "3"}, {52, "102"}, {57, "2"}}),
        household(" 2", 2) + " ",
        household(" 2", 2).substr(1),
        household("14", 13),
        household(" 5", 5),
        household("05", 5),
    };
    ASSERT_EQ(receive(2, file(lines)), 15);
    expectFindings(
        2, {at(kYear, 2), at(kPrefecture, 2), at(kNumbering, 3), at(kCount, 4), at(kNumbering, 4),
            at(kNumbering, 4), at(kNumbering, 4), at(kNumbering, 5), at(kKind, 6), at(kInsurer, 6),
            at(kGroup, 6), at(kLength, 7), at(kLength, 8), at(kCount, 9)});
}

TEST_F(PreCheck, OlderHouseholdLayoutFixedByTheFirstLine) {
    // Line 2 has the current length after an older first line; in the older
    // layout persons 10 to 12 lie past the end of the line.
    const std::string older = household(" 2", 2).substr(0, 1654);
    const std::vector<std::string> lines = {
        older, household(" 2", 2), household("12", 10).substr(0, 1654),
        older.substr(0, 1453)};  // makes the size a multiple of the older line
    ASSERT_EQ(receive(2, file(lines)), 15);
    expectFindings(2, {at(kLength, 2), at(kNumbering, 3), at(kNumbering, 3), at(kLength, 4)});
}

TEST_F(PreCheck, MemberAndInsurerFindings) {
    const std::vector<std::string> members = {record(3, {{50 + 143, "14"}}),
                                              record(3, {{55, "2"}, {50 + 143, " 1"}}),
                                              record(3, {{50 + 143, "3 "}})};
    ASSERT_EQ(receive(3, file(members)), 15);
    expectFindings(3, {at(kCount, 1), at(kGroup, 2), at(kCount, 3)});
}

TEST_F(PreCheck, InsurerCategoryIsItsLastCheck) {
    ASSERT_EQ(receive(1, file({record(1, {{55, "02"}, {22, "2"}})})), 15);
    expectFindings(1, {at(kKind, 1), at(kCategory, 1)});
}

TEST_F(PreCheck, OverLongLineIsOneFindingWithItsNumber) {
    // 5569 characters and CR LF: three household lines' worth of bytes.
    ASSERT_EQ(receive(2, file({std::string(3 * 1857 - 2, '9')})), 15);
    expectFindings(2, {at(kLength, 1)});
}

TEST_F(PreCheck, InsurerFileMustHoldOneRecord) {
    for (const std::string& bytes : {file({record(1), record(1)}), std::string()}) {
        std::filesystem::remove(root_.folder("LOG") / "SysLog.log");
        ASSERT_EQ(receive(1, bytes), 15);
        expectFindings(1, {"      ◇ 保険者票 調査票データ件数（枚数）エラー "});
    }
}

TEST_F(PreCheck, NulOrCrInsideARecordIsALengthFindingOfItsLine) {
    // Other control bytes are data: the field checks judge them like any
    // byte (the year at the start of a record), and the record is stored.
    const std::size_t end = record(2).size() - 1;
    const struct {
        char byte;
        std::size_t offset;
        std::vector<std::string> findings;  // none: the file is stored
    } cases[] = {
        {'\0', 0, {at(kLength, 2)}},
        {'\0', 900, {at(kLength, 2)}},
        {'\0', end, {at(kLength, 2)}},
        {'\r', 0, {at(kLength, 2)}},
        {'\r', 900, {at(kLength, 2)}},
        {'\r', end, {at(kLength, 2)}},
        {'\x01', 0, {at(kYear, 2)}},
        {'\t', 900, {}},
        {'\x1A', 900, {}},
        {'\x1B', end, {}},
        {'\x7F', end, {}},
        {'\x1F', 900, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << int(c.byte) << " at " << c.offset);
        std::filesystem::remove(storeFile(2));
        std::filesystem::remove(root_.folder("LOG") / "SysLog.log");
        std::string bad = household(" 2", 2);
        bad[c.offset] = c.byte;
        const int exitCode = receive(2, file({household(" 2", 2), bad, household(" 2", 2)}));
        if (!c.findings.empty()) {
            ASSERT_EQ(exitCode, 15);
            expectFindings(2, c.findings);
            continue;
        }
        // The household checks judge the byte as they will; it is stored.
        EXPECT_TRUE(exitCode == 0 || exitCode == 1) << exitCode << readLog(2);
        ASSERT_EQ(storeLines(2).size(), 3u);
        EXPECT_EQ(storeLines(2)[1][c.offset], c.byte);
    }
}

TEST_F(PreCheck, FileSizes) {
    struct Case {
        int kind;
        std::string bytes;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {1, std::string(463, '1'), 9},
        {2, file({record(2)}) + "x", 9},
        {2, file({record(2), record(2)}), 0},
        {3, file({record(3)}).substr(1), 9},
        {3, file({record(3).substr(0, 266)}), 0},
        {3, "", 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(storeFile(c.kind));
        EXPECT_EQ(receive(c.kind, c.bytes), c.exitCode) << c.kind << " " << c.bytes.size();
        if (c.exitCode != 9) continue;
        const std::string message =
            "    ■ 入力ファイル[" + inputPath() + "]        --- ファイルサイズエラー ";
        EXPECT_NE(readLog(c.kind).find("\r\n" + message + "\r\n"), std::string::npos)
            << readLog(c.kind);
        EXPECT_EQ(store(c.kind), "");
    }
}

}  // namespace
}  // namespace rtest
