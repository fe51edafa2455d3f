// The list lines of the two sheets, their writing, and the group rule.
#include <gtest/gtest.h>

#include "GroupRates.h"
#include "SheetLines.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace ostrand::sheets::test {
namespace {

using testsupport::sj;

// The field is eight digits wide: commas and outer blanks go, zeros fill the left, and empty text
// counts as zero. 99,999,999 is the largest count that fits.
TEST(SheetLines, CountFieldsAreZeroFilledWithoutSeparators) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "00000000"},           {"0", "00000000"},    {"1,234", "00001234"},
        {"99,999,999", "99999999"}, {" 12 ", "00000012"}, {"12345678", "12345678"}};
    for (const auto& [text, field] : cases) EXPECT_EQ(countField(text), field) << text;
}

// Length is measured in CP932 bytes: the half-width kana takes one byte and passes, while the
// full-width letter takes two and fails. A blank is one byte but is still refused.
TEST(SheetLines, OnlyOneSingleByteCharacterIsAGroup) {
    const std::pair<std::string, bool> cases[] = {{"B", true},
                                                  {"3", true},
                                                  {"", false},
                                                  {" ", false},
                                                  {"AB", false},
                                                  {sj(u8"Ｂ"), false},
                                                  {sj(u8"B群（抽出率1/100）"), false},
                                                  {sj(u8"ｱ"), true}};
    for (const auto& [group, ok] : cases) EXPECT_EQ(isOneByteGroup(group), ok) << group;
}

// The line is 60 bytes: group 1, two counts of 8, prefecture 10, insurer number 3 and insurer name
// 30. Here the prefecture text takes 9 bytes and gets one blank, and the name takes 6 and gets 24.
TEST(SheetLines, InsurerLineCutsFixedFieldsOnCharactersAndFillsThem) {
    const std::string line =
        insurerSheetLine({"B", "1,234", "6", "13 " + sj(u8"東京都"), "104", sj(u8"新宿区")});
    EXPECT_EQ(line, "B0000123400000006" + ("13 " + sj(u8"東京都") + " ") + "104" + sj(u8"新宿区") +
                        std::string(24, ' '));
    // Four-character prefecture: cut after its third character; insurer
    // names: their first 15 characters; a two-byte number stays whole.
    const std::string longName = sj(u8"あいうえおかきくけこさしすせそたち");
    // The prefecture text has 11 bytes for a field of 10. Cutting at byte 10 would split the last
    // two-byte character, so 9 bytes and a blank are expected. The name has 17 characters, of
    // which 15 fill the 30 bytes.
    const std::string cut =
        insurerSheetLine({"E", "", "0", "14 " + sj(u8"神奈川県"), "1", longName});
    ASSERT_EQ(cut.size(), 60u);
    EXPECT_EQ(cut.substr(1, 16), "0000000000000000");
    EXPECT_EQ(cut.substr(17, 10), "14 " + sj(u8"神奈川") + " ");
    EXPECT_EQ(cut.substr(27, 3), "1  ");
    EXPECT_EQ(cut.substr(30), sj(u8"あいうえおかきくけこさしすせそ"));
    // A half-width name of 31 characters fills the field to its width.
    EXPECT_EQ(insurerSheetLine({"A", "", "", "", "", std::string(31, 'x')}).substr(30),
              std::string(15, 'x') + std::string(15, ' '));
}

TEST(SheetLines, PrefectureLineHoldsTheCountsInOrderAndThePrefecture) {
    std::array<std::string, 36> counts;
    // A different value per index makes a swapped or shifted field show up.
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = std::to_string(i * 1000);
    counts[35] = "99,999,999";
    const std::string line = prefectureSheetLine(counts, "14 " + sj(u8"神奈川県"));
    // 36 counts of 8 bytes make 288, and the prefecture field adds 10. Count i starts at byte 8 *
    // i, so count 7 is at 56 and count 35 at 280.
    ASSERT_EQ(line.size(), 298u);
    EXPECT_EQ(line.substr(0, 24), "000000000000100000002000");
    EXPECT_EQ(line.substr(56, 8), "00007000");
    EXPECT_EQ(line.substr(280, 8), "99999999");
    EXPECT_EQ(line.substr(288), "14 " + sj(u8"神奈川") + " ");
}

TEST(SheetLines, AFailedWriteLeavesTheOldListFileWhole) {
    testsupport::TempDir dir;
    const std::string path = (dir / "LST_TENPU_KEN_HF.txt").string();
    testsupport::writeFile(path, "old line\r\n");
    // Each stage of the write is made to fail in turn. The old content must survive every time,
    // and the folder must still hold one entry, so no half-made file is left beside it.
    for (platform::fault::Op op : {platform::fault::Op::Open, platform::fault::Op::Write,
                                   platform::fault::Op::Fsync, platform::fault::Op::Rename}) {
        platform::fault::failNth(op, 1);
        EXPECT_NE(writeListLine(path, "new line"), ListWrite::Written);
        // Reset before the checks, so that a pending fault can't reach the later file operations.
        platform::fault::reset();
        EXPECT_EQ(testsupport::readFile(path), "old line\r\n");
        EXPECT_EQ(testsupport::listFolder(dir.path()).size(), 1u);
    }
    // After the failures a plain write replaces the old line instead of adding to it. The CRLF is
    // added on writing and taken off again by firstListLine, which gives no value for a missing
    // file.
    EXPECT_EQ(writeListLine(path, "new line"), ListWrite::Written);
    EXPECT_EQ(testsupport::readFile(path), "new line\r\n");
    EXPECT_EQ(firstListLine(path), "new line");
    EXPECT_EQ(firstListLine((dir / "missing.txt").string()), std::nullopt);
}

// Group A (rate 50) to E (400) at both bounds, each bound refused.
TEST(GroupRates, CurrentCountsLieStrictlyWithinTheRate) {
    // With a surveyed count above zero, current must lie strictly between (surveyed - 1) * rate
    // and (surveyed + 1) * rate: rate 50 with 3 surveyed allows 101 to 199. With none surveyed, 0
    // passes and 1 doesn't, although 1 is below the rate. The last rows need 64-bit products.
    const struct {
        int64_t rate, surveyed, current;
        bool passes;
    } cases[] = {
        {50, 3, 100, false},
        {50, 3, 101, true},
        {50, 3, 199, true},
        {50, 3, 200, false},
        {100, 2, 100, false},
        {100, 2, 101, true},
        {100, 2, 299, true},
        {100, 2, 300, false},
        {150, 1, 0, false},
        {150, 1, 1, true},
        {150, 1, 299, true},
        {150, 1, 300, false},
        {200, 5, 800, false},
        {200, 5, 801, true},
        {200, 5, 1199, true},
        {200, 5, 1200, false},
        {400, 1, 0, false},
        {400, 1, 1, true},
        {400, 1, 799, true},
        {400, 1, 800, false},
        {50, 0, 0, true},
        {400, 0, 1, false},
        // Past 2^31: an eight-digit surveyed count times the rate.
        {400, 99999999, 39999999600LL + 1, true},
        {400, 99999999, 99999999, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupEntryPasses(c.rate, c.surveyed, c.current), c.passes)
            << c.rate << " " << c.surveyed << " " << c.current;
}

// Empty text is a count of zero, while text that isn't a number gives no value, so the two stay
// distinguishable.
TEST(GroupRates, CellTextsAsCounts) {
    EXPECT_EQ(countValue(""), 0);
    EXPECT_EQ(countValue(" 1,234 "), 1234);
    EXPECT_EQ(countValue("99,999,999"), 99999999);
    EXPECT_EQ(countValue("x"), std::nullopt);
}

}  // namespace
}  // namespace ostrand::sheets::test
