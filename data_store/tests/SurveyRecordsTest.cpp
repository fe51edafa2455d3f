// The record layout helpers that the other components use.
#include <gtest/gtest.h>

#include "SurveyRecords.h"
#include "testsupport/Files.h"

namespace {

using testsupport::sj;

// Pins down where fields lie in the record lines and how the helpers read and write them. Reading
// and writing single fields come first, then the item tables are checked for gaps, overlaps and
// lookup by code, and last the two attachment line layouts. The tests share no state. Here the
// record has ten bytes: the year is whole, the numbering field is cut to the six bytes present,
// and a field beyond the end reads as empty.
TEST(SurveyRecords, FieldAtIsBoundedByTheRecord) {
    const std::string record = "2023" + std::string(6, 'x');
    EXPECT_EQ(rec::fieldAt(record, rec::header::kSurveyYear), "2023");
    EXPECT_EQ(rec::fieldAt(record, rec::header::kNumberingNo), "xxxxxx");
    EXPECT_EQ(rec::fieldAt(record, rec::header::kUpdateDate), "");
}

TEST(SurveyRecords, PutFieldPadsAndNeverSplitsACharacter) {
    std::string line(20, '-');
    // The field has five bytes from offset 2: the letter and two double-byte characters fill it (1
    // + 2 + 2), the third is dropped and the dash at offset 7 stays.
    ASSERT_TRUE(rec::putField(line.data(), line.size(), {2, 5}, "a" + sj(u8"表表表")));
    EXPECT_EQ(line.substr(0, 8), "--a" + sj(u8"表表") + "-");
    ASSERT_TRUE(rec::putField(line.data(), line.size(), {2, 5}, "ab"));
    // The blanks replace what the longer text left behind.
    EXPECT_EQ(line.substr(2, 5), "ab   ");
    // 18 + 5 = 23 runs past the 20 bytes of the line, so the write is refused.
    EXPECT_FALSE(rec::putField(line.data(), line.size(), {18, 5}, "x"));
}

// Every byte of a body belongs to exactly one item.
template <typename Items>
void cover(std::string& seen, const Items& items) {
    // Each byte starts as '0' and goes up by one per item over it: '0' left at the end is a gap,
    // '2' an overlap. The string has to be as long as the body, since the index is not checked.
    for (const rec::Item& it : items)
        for (std::size_t i = it.field.offset; i < it.field.end(); ++i) ++seen[i];
}

TEST(SurveyRecords, ItemTablesCoverEachBodyOnce) {
    std::string insurer(rec::insurer::kBodySize, '0');
    cover(insurer, rec::insurer::kItems);
    EXPECT_EQ(insurer, std::string(412, '1'));

    std::string household(rec::household::kBodySize, '0');
    // Both tables count into the same string, because only together do they fill the body.
    cover(household, rec::household::kPartItems);
    cover(household, rec::household::kAllPersonItems);
    EXPECT_EQ(household, std::string(1805, '1'));

    std::string member(rec::member::kBodySize, '0');
    cover(member, rec::member::kRecordItems);
    cover(member, rec::member::kPersonItems);
    member.replace(rec::member::kPersonCount.offset, 2, "11");  // no item code of its own
    EXPECT_EQ(member, std::string(237, '1'));
}

// Item offsets count from the start of the body; inLine gives the place in the whole line instead.
// D05-3 lies at 934 + 201 + 5 = 1140, and K53-12 ends at 232 + 5 = 237, the end of the member
// body. An unknown code gives a null pointer.
TEST(SurveyRecords, ItemsByCode) {
    EXPECT_EQ(rec::findItem(rec::household::kPartItems, "B05")->field, (rec::Field{99, 12}));
    EXPECT_EQ(rec::findItem(rec::household::kPartItems, "E29")->field, (rec::Field{467 + 84, 9}));
    EXPECT_EQ(rec::findItem(rec::household::kAllPersonItems, "D05-3")->field,
              (rec::Field{934 + 3 * 67 + 5, 5}));
    EXPECT_EQ(rec::findItem(rec::member::kPersonItems, "K53-12")->field, (rec::Field{232, 5}));
    EXPECT_EQ(rec::findItem(rec::insurer::kItems, "T15"), nullptr);
    EXPECT_EQ(rec::inLine(rec::household::kD00).offset, 982);
}

TEST(SurveyRecords, InsurerAttachmentLineFieldsAdjoin) {
    std::string line(rec::list::kTenpu.lineSize, '-');
    const std::string values[] = {"B",   "00001234",    "00000003", "13 " + sj(u8"東京都"),
                                  "104", sj(u8"新宿区")};
    std::size_t i = 0;
    // Values are matched to fields by position, so their order has to be that of fields(). A gap
    // between fields would leave a dash in the line.
    for (const rec::Field& f : rec::list::kTenpu.fields())
        ASSERT_TRUE(rec::putField(line.data(), line.size(), f, values[i++]));
    EXPECT_EQ(line, "B0000123400000003" + ("13 " + sj(u8"東京都") + " ") + "104" + sj(u8"新宿区") +
                        std::string(24, ' '));
}

// The offsets follow 48 + 120 * survey + 24 * group + 8 * column: survey 1, group 4, column 2
// gives 48 + 120 + 96 + 16 = 280.
TEST(SurveyRecords, PrefectureAttachmentCountsByPlace) {
    constexpr const rec::list::TenpuKenLayout& k = rec::list::kTenpuKen;
    // (survey, group, column) -> offset, as the printout reads them.
    const struct {
        std::size_t survey, group, column;
        uint16_t offset;
    } cases[] = {{0, 0, 0, 48},  {0, 0, 1, 56},  {0, 0, 2, 64},  {0, 4, 2, 160},
                 {1, 0, 0, 168}, {1, 0, 1, 176}, {1, 4, 1, 272}, {1, 4, 2, 280}};
    for (const auto& c : cases)
        EXPECT_EQ(k.groupCount(c.survey, c.group, c.column), (rec::Field{c.offset, 8}))
            << c.survey << c.group << c.column;
    EXPECT_EQ(k.count(3), (rec::Field{24, 8}));
    // Starts where the last count ends, 280 + 8, and its ten bytes close the line at 298.
    EXPECT_EQ(k.prefecture, (rec::Field{288, 10}));
    EXPECT_EQ(k.lineSize, 298u);
}

}  // namespace
