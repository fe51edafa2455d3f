// The insurer-form CSV file: its heading and column order, values, the
// positions of a run and the replacement of the earlier file.
#include <map>

#include "CsvFixture.h"
#include "FormLines.h"

namespace ostrand::test {
namespace {

namespace ins = rec::insurer;

// Checks the insurer-form CSV from heading to file replacement. The heading here has 58 names,
// going from T14 straight to T16, and the tests derive their expected rows from it. A writer
// collects rows over a run of calls, from the first form to the last, or in one call for a single
// form; the earlier file is replaced, the box shown and the folder opened only when the last form
// is in. The remaining tests cover calls outside a run, a run given up early and name parts that
// do not belong in a file name.
constexpr std::string_view kHeading =
    "H01,H02,H03,H04,H05,H06,H07,K01,K02,K03,K04,K05,K06,K07,K08,K09,K10,K11,K12,K13,K14,K15,"
    "K16,K17,K18,K19,K20,I01,I02,I03,I04,I05,I06,I07,I08,I09,I10,I11,I12,I13,I14,I15,I16,T01,"
    "T02,T03,T04,T05,T06,T07,T08,T09,T10,T11,T12,T13,T14,T16";

// Only the first two columns are filled, so the rest of such a row is nothing but commas.
std::string insurerLine(std::string_view insurerNo) {
    return formLine(1, "1300000001", {{body(ins::kH01), "13"}, {body(ins::kH02), insurerNo}});
}

class InsurerCsvTest : public CsvTest {};

TEST_F(InsurerCsvTest, EachColumnHoldsItsFieldTrimmed) {
    struct Case {
        rec::Field field;
        std::string stored;
        std::string written;
    };
    // Values are trimmed as text and not read as numbers, so 01 and 000000000012 keep their zeros
    // and +7 its sign.
    const Case cases[] = {
        {ins::kH01, "01", "01"},                      // leading zeros stay
        {ins::kH03, " 2", "2"},                       //
        {ins::kH04, "   123456789", "123456789"},     // incomes before the counts
        {ins::kH05, "     -123456", "-123456"},       // signs stay
        {ins::kH07, "000000000012", "000000000012"},  //
        {ins::kCount(1), "     12", "12"},            //
        {ins::kCount(2), "  1 2  ", "1 2"},           // inner blanks stay
        {ins::kCount(20), "=1", "=1"},                //
        {ins::iCount(1), sj(u8"　1"), sj(u8"　1")},   // a full-width blank is data
        {ins::iCount(16), "1,2", "\"1,2\""},          // quoted: it holds a comma
        {ins::tCount(1), "a\"b", "\"a\"\"b\""},       //
        {ins::tCount(14), "+7", "+7"},                //
        {ins::kT16, "      9", "9"},                  // no T15
    };
    std::string line = formLine(1, "1300000001", {});
    for (const Case& c : cases) rec::putField(line.data(), line.size(), body(c.field), c.stored);

    csv::InsurerCsvWriter writer(setup(u8"保険者票"), opener());
    ASSERT_TRUE(writer.write(csv::OnlyForm, line));

    const std::vector<std::string> lines = split(read(kInsurerFile), "\r\n");
    ASSERT_EQ(lines.size(), 3u);  // heading, row, and nothing after the last CR LF
    EXPECT_EQ(lines[0], kHeading);
    EXPECT_EQ(lines[2], "");
    // Every column not set above is empty.
    std::map<std::string, std::string> expected;
    // The column name is looked up by field in the record layout, so a value written under the
    // wrong heading makes the row comparison fail.
    for (const Case& c : cases)
        for (const rec::Item& item : ins::kItems)
            if (item.field == c.field) expected[std::string(item.name())] = c.written;
    std::string row;
    // Indexing the map with a name that has no entry yields an empty string, which is the expected
    // text of an unset column.
    for (const std::string& name : split(kHeading, ","))
        row += (name == "H01" ? "" : ",") + expected[name];
    EXPECT_EQ(lines[1], row);
}

TEST_F(InsurerCsvTest, ARunWritesOneHeadingAndReportsOnceOnItsLastCall) {
    struct Case {
        std::vector<int32_t> positions;
    };
    // 0 is a run of one form, 1 opens a run and 3 ends it; 7 and -1 are taken as middle forms.
    const Case cases[] = {{{0}}, {{1, 3}}, {{1, 2, 3}}, {{1, 7, -1, 3}}};  // others act as 2
    for (const Case& c : cases) {
        msgbox::clearJournal();
        opened_.clear();
        // The earlier file is put back for each case, since the run before has replaced it.
        testsupport::writeFile(file(kInsurerFile), "earlier file\r\n");
        csv::InsurerCsvWriter writer(setup(u8"保険者票"), opener());
        std::string rows;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            const std::string insurerNo = std::to_string(101 + i);
            ASSERT_TRUE(writer.write(c.positions[i], insurerLine(insurerNo)));
            // 58 columns need 57 commas: one follows the 13, the other 56 come after the insurer
            // number.
            rows += "13," + insurerNo + std::string(56, ',') + "\r\n";
            const bool last = i + 1 == c.positions.size();
            // The earlier file stands until the run's last row is written.
            EXPECT_EQ(read(kInsurerFile),
                      last ? std::string(kHeading) + "\r\n" + rows : "earlier file\r\n");
            // Box and folder wait for the last call, so a long run does not interrupt the user at
            // every form.
            EXPECT_EQ(boxes().size(), last ? 1u : 0u);
            EXPECT_EQ(opened_.size(), last ? 1u : 0u);
        }
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{sj(u8"保険者票ＣＳＶファイル作成が終了しました。")});
        EXPECT_EQ(opened_, std::vector<std::string>{folder_.string() + "/"});
        // The finished file stands alone in the folder, with no working file beside it.
        EXPECT_EQ(folderNames(), std::vector<std::string>{file(kInsurerFile).filename().string()});
        EXPECT_FALSE(writer.isOpen());
    }
}

TEST_F(InsurerCsvTest, ACallOutsideAnOpenRunIsARuntimeError) {
    csv::InsurerCsvWriter writer(setup(u8"保険者票"), opener());
    // No first form has opened a run, so the call is refused with one box and creates no file.
    EXPECT_FALSE(writer.write(csv::MiddleForm, insurerLine("101")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("frmOutCsvCiSe.OutCsvHS"), std::string::npos);
    EXPECT_TRUE(folderNames().empty());
}

TEST_F(InsurerCsvTest, AnEarlyEndLeavesTheEarlierFile) {
    testsupport::writeFile(file(kInsurerFile), "earlier file\r\n");
    {
        // The inner block destroys the writer while its run is still open; that must drop the two
        // accepted rows and leave no working file.
        csv::InsurerCsvWriter writer(setup(u8"保険者票"), opener());
        ASSERT_TRUE(writer.write(csv::FirstForm, insurerLine("101")));
        ASSERT_TRUE(writer.write(csv::MiddleForm, insurerLine("102")));
    }  // the screen could not fetch the next form
    EXPECT_EQ(read(kInsurerFile), "earlier file\r\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{file(kInsurerFile).filename().string()});
    EXPECT_TRUE(opened_.empty());
}

TEST_F(InsurerCsvTest, NamesThatWouldLeaveTheFolderAreRefused) {
    struct Case {
        std::string eraName, eraYear, prefectureNo;
    };
    // Era name, era year and prefecture number must each fit their form: the year and the
    // prefecture number take exactly two digits, and the era name may be neither empty nor hold a
    // slash or backslash. In each row one part breaks its rule while the others are valid.
    const Case cases[] = {{"R", "05", "1/"},    {"R", "05", "133"},   {"R", "5", "13"},
                          {"../R", "05", "13"}, {"R\\x", "05", "13"}, {"", "05", "13"}};
    for (const Case& c : cases) {
        msgbox::clearJournal();
        csv::CsvRunSetup s = setup(u8"保険者票");
        s.eraName = c.eraName;
        s.eraYear = c.eraYear;
        s.prefectureNo = c.prefectureNo;
        csv::InsurerCsvWriter writer(s, opener());
        EXPECT_FALSE(writer.write(csv::OnlyForm, insurerLine("101"))) << c.prefectureNo;
        ASSERT_EQ(boxes().size(), 1u);
        // Only the start of the message is compared, so the detail after it is not fixed by this
        // test.
        EXPECT_TRUE(
            boxes()[0].text.starts_with(sj(u8"保険者票ＣＳＶファイル作成に失敗しました。")));
    }
    // Checked once after all cases: none of them may have created a file or opened the folder.
    EXPECT_TRUE(folderNames().empty());
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace ostrand::test
