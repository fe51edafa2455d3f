// The registered-form list file: its lines byte for byte, the fields that
// are cut or filled, a field that does not fit, and the file replaced whole.
#include <cstring>

#include "CsvFixture.h"
#include "ostrand/EntryAllList.h"

namespace ostrand::test {
namespace {

namespace lst = rec::list;

// Checks the fixed-width list of registered forms at two levels. entryAllLine turns one search hit
// and the names of its prefecture and insurer into a line, or names the field that does not fit;
// writeEntryAllList puts such lines for all hits into a file chosen by the form kind. The hits are
// built here from plain texts, and the file tests also look at the message boxes and at what stays
// in the output folder after a failure.
rec::CyosaSearchRec hit(std::string_view numberingNo, std::string_view extractionNo,
                        std::string_view status, std::string_view updated) {
    rec::CyosaSearchRec h{};
    // copy adds no terminator: the record starts zeroed and the last byte of each field is left
    // alone, so every text ends in a zero byte.
    numberingNo.copy(h.numberingNo, sizeof h.numberingNo - 1);
    extractionNo.copy(h.extractionNo, sizeof h.extractionNo - 1);
    status.copy(h.checkStatus, sizeof h.checkStatus - 1);
    updated.copy(h.updated, sizeof h.updated - 1);
    return h;
}

const EntryAllNames kNames{"13", sj(u8"東京都"), "101", sj(u8"千代田区")};

TEST(EntryAllLine, BothLayoutsByteForByte) {
    const rec::CyosaSearchRec h = hit("1310100001", "123", "1", "2019/10/01 09:05:03");
    // Names are padded by bytes, two to a kanji: the prefecture takes 6 + 4 blanks = 10, the
    // insurer 8 + 22 = 30. With 10 + 6 + 1 + 14 + 2 + 3 for the other fields the household line
    // has 76 bytes; the member line is one shorter because its extraction number has 5 digits.
    const std::string names =
        "13" + sj(u8"東京都") + "    " + "101" + sj(u8"千代田区") + std::string(22, ' ');
    const EntryAllLine household = entryAllLine(lst::kEntryAllHousehold, h, kNames);
    EXPECT_TRUE(household.badField.empty());
    EXPECT_EQ(household.line,
              "1310100001"
              "000123"
              "1"
              "20191001090503" +
                  names);
    EXPECT_EQ(household.line.size(), 76u);
    const EntryAllLine member = entryAllLine(lst::kEntryAllMember, h, kNames);
    EXPECT_EQ(member.line,
              "1310100001"
              "00123"
              "1"
              "20191001090503" +
                  names);
    EXPECT_EQ(member.line.size(), 75u);
}

TEST(EntryAllLine, FieldsAreFilledAndCut) {
    struct Case {
        rec::CyosaSearchRec hit;
        EntryAllNames names;
        rec::Field field;
        std::string written;
    };
    const rec::CyosaSearchRec plain = hit("1310100001", "123", "0", "2019/10/01 09:05:03");
    const auto names = [](std::string prefName, std::string insurerName) {
        return EntryAllNames{"13", std::move(prefName), "101", std::move(insurerName)};
    };
    const lst::EntryAllLayout& hh = lst::kEntryAllHousehold;
    // Blank numbers and times become zeros, a comma inside a number is dropped (1,2 gives 000012),
    // and one-digit date parts are filled to two. Names are cut at their byte width: six kanji are
    // 12 bytes, so five stay in the 10 of the prefecture name.
    const Case cases[] = {
        {hit("1", " ", "", ""), kNames, hh.numberingNo, "0000000001"},
        {hit("1", " ", "", ""), kNames, hh.extractionNo, "000000"},
        {hit("1", "1,2", "", ""), kNames, hh.extractionNo, "000012"},
        {hit("1", "", "", ""), kNames, hh.checkStatus, "0"},
        {hit("1", "", "", ""), kNames, hh.updated, "00000000000000"},
        {hit("1", "", "", "2019/1/2 3:04:05"), kNames, hh.updated, "20190102030405"},
        {plain, names(sj(u8"北海道札幌市"), ""), hh.prefectureName, sj(u8"北海道札幌")},
        {plain, names("A" + sj(u8"東京都府県"), ""), hh.prefectureName,
         "A" + sj(u8"東京都府") + " "},  // cut before a character that would not fit
        {plain, names("", sj(u8"一二三四五六七八九十一二三四五六七八九十")), hh.insurerName,
         sj(u8"一二三四五六七八九十一二三四五")},
        {plain, names("", "ABC"), hh.insurerName, "ABC" + std::string(27, ' ')},
    };
    for (const Case& c : cases) {
        const EntryAllLine line = entryAllLine(hh, c.hit, c.names);
        ASSERT_TRUE(line.badField.empty()) << c.written;
        // The size is asserted first because substr throws when the offset lies past the end of
        // the line.
        ASSERT_EQ(line.line.size(), 76u);
        EXPECT_EQ(line.line.substr(c.field.offset, c.field.width), c.written);
    }
}

TEST(EntryAllLine, AFieldThatDoesNotFitIsNamed) {
    struct Case {
        rec::CyosaSearchRec hit;
        EntryAllNames names;
        std::u8string_view field;
    };
    const rec::CyosaSearchRec plain = hit("1310100001", "123", "0", "");
    // Numbers are refused rather than cut, since a shortened number would point to another record:
    // 11 digits do not go into 10, nor 7 into 6. The prefecture number is refused for being too
    // short, and a time must have the slashed form unless it is empty.
    const Case cases[] = {
        {hit("12345678901", "1", "0", ""), kNames, u8"ナンバリング番号"},
        {hit("1", "1234567", "0", ""), kNames, u8"抽出番号"},
        {hit("1", "1", "0", "2019-10-01"), kNames, u8"更新日時"},
        {plain, {"1", "", "101", ""}, u8"都道府県番号"},
        {plain, {"13", "", "1011", ""}, u8"保険者番号"},
    };
    for (const Case& c : cases) {
        const EntryAllLine line = entryAllLine(lst::kEntryAllHousehold, c.hit, c.names);
        EXPECT_EQ(line.badField, c.field);
    }
}

class EntryAllListTest : public CsvTest {
  protected:
    std::filesystem::path listFile(const char* name) { return install().folder("OUT_DATA") / name; }
};

TEST_F(EntryAllListTest, TheFileHoldsTheHitsInTheGivenOrderAndReplacesTheEarlierOne) {
    const std::vector<rec::CyosaSearchRec> hits = {
        hit("1310100002", "2", "2", "2020/01/02 03:04:05"),
        hit("1310100001", "1", "0", ""),
    };
    // The kind decides both the file name and the width of the extraction number, 6 digits for
    // kind 2 and 5 for kind 3.
    for (const auto& [kind, name, width] :
         {std::tuple{"2", "LstEntryAll_SE.txt", 6}, std::tuple{"3", "LstEntryAll_KI.txt", 5}}) {
        testsupport::writeFile(listFile(name), "earlier\r\nlines\r\nmore\r\n");
        ASSERT_TRUE(writeEntryAllList(kind, hits));
        const std::string names =
            "13" + sj(u8"東京都") + "    " + "101" + sj(u8"千代田区") + std::string(22, ' ');
        // The higher numbering number was given first and must stay first, so the writer may not
        // sort. Each one-digit extraction number is led by width - 1 zeros.
        EXPECT_EQ(testsupport::readFile(listFile(name)),
                  "1310100002" + std::string(width - 1, '0') + "2" + "2" + "20200102030405" +
                      names + "\r\n" + "1310100001" + std::string(width - 1, '0') + "1" + "0" +
                      std::string(14, '0') + names + "\r\n");
    }
    EXPECT_TRUE(boxes().empty());
}

// Three refusals in a row against the same earlier file: a field that does not fit, a read-only
// file, then a read-only folder. The boxes are compared at the end in that order.
TEST_F(EntryAllListTest, NothingIsWrittenForAFieldThatDoesNotFitOrAProtectedFile) {
    const std::string path = (install().folder("OUT_DATA") / "LstEntryAll_SE.txt").string();
    testsupport::writeFile(path, "earlier\r\n");
    EXPECT_FALSE(writeEntryAllList("2", std::vector{hit("1", "1234567", "0", "")}));
    ::chmod(path.c_str(), 0444);
    // Replacing a file by renaming needs write permission on the folder only, so this call pins
    // that the file's own protection counts too.
    EXPECT_FALSE(writeEntryAllList("2", std::vector{hit("1", "1", "0", "")}));
    ::chmod(path.c_str(), 0644);
    ::chmod(install().folder("OUT_DATA").c_str(), 0555);
    // The file is writable again and could be overwritten in place; the refusal here comes from
    // the folder, which accepts no new entry.
    EXPECT_FALSE(writeEntryAllList("2", std::vector{hit("1", "1", "0", "")}));
    ::chmod(install().folder("OUT_DATA").c_str(), 0755);
    const std::string opening =
        sj(u8"調査票登録一覧リストOPENに失敗しました。（vn_FileOpen FILE = ") + path + sj(u8"）");
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  sj(u8"調査票登録一覧リスト作成に失敗しました。（抽出番号 = 1234567 FILE = ") +
                      path + sj(u8"）"),
                  opening, opening}));
    EXPECT_EQ(testsupport::readFile(path), "earlier\r\n");
    // The listing also shows that no partly written file is left behind.
    EXPECT_EQ(testsupport::listFolder(install().folder("OUT_DATA")).size(), 2u);  // and csv/
}

}  // namespace
}  // namespace ostrand::test
