// The household CSV pair: the golden pair, the persons that D00 counts, a
// D00 that cannot be read, and the pair replaced together.
#include "CsvFixture.h"
#include "FormLines.h"

namespace ostrand::test {
namespace {

namespace hh = rec::household;

// Runs the household writer on lines built in memory and checks the two files it makes: one row
// per household, and one row per person as far as the household's D00 counts. Whole files are
// compared with stored golden copies, single columns through a table of D00 and A17 values. The
// last test stops a run halfway and checks that both earlier files survive, since the pair is
// replaced together or not at all.
std::string golden(const std::string& name) {
    return testsupport::readFile(std::filesystem::path(TZ_SOURCE_DIR_PATH) /
                                 "main_program/lists/core/tests/golden" / name);
}

// The household of numbering number `no` with D00 as given.
std::string householdLine(std::string_view no, std::string_view d00) {
    // Only persons 0 and 12 carry a D01, the first and the last of the 13 places, so a test can
    // tell from the person rows where the writer stopped.
    return formLine(2, no,
                    {{body(hh::kA01), "13"},
                     {body(hh::kA02), "101"},
                     {body(hh::kA03), "01"},
                     {body(hh::kA04), "3"},
                     {body(hh::kA05), "000123"},
                     {body(hh::kD00), d00},
                     {person(0, hh::kD01), "01"},
                     {person(12, hh::kD01), "13"}});
}

class HouseholdCsvTest : public CsvTest {};

// Two households: the first with every kind of column set, three persons
// of which the middle one is blank and a fourth that D00 does not count;
// the second with no person.
TEST_F(HouseholdCsvTest, GoldenPair) {
    // putField aligns to the left, so right-aligned amounts bring their own leading blanks. The
    // values are spread over different premium rows and items, so that a column taken from the
    // wrong place shows up in the golden comparison.
    std::string first = formLine(2, "1310100001",
                                 {{rec::header::kA22, "07"},
                                  {rec::header::kA23, "  12345678"},
                                  {body(hh::kA01), "13"},
                                  {body(hh::kA02), "101"},
                                  {body(hh::kA03), "01"},
                                  {body(hh::kA04), "3"},
                                  {body(hh::kA05), "000123"},
                                  {body(hh::kA06), "1"},
                                  {body(hh::kA08), "2"},
                                  {body(hh::kA09), "1"},
                                  {body(hh::kA13), "050401"},
                                  {body(hh::kA15), "000015"},
                                  {body(hh::kA16), "000016"},
                                  {body(hh::kA18), "000018"},
                                  {body(hh::kA19), "000019"},
                                  {body(hh::kA21), "1"},
                                  {body(hh::kA17), "05"},
                                  {body(hh::kPremiumRows[0].item(1)), "   12345678"},
                                  {body(hh::kPremiumRows[0].item(10)), "     -98765"},
                                  {body(hh::kPremiumRows[2].item(10)), "         50"},
                                  {body(hh::kPremiumRows[3].item(1)), "        301"},  // E01
                                  {body(hh::kPremiumRows[5].item(9)), "      349"},    // E49
                                  {body(hh::kPremiumRows[6].item(1)), "        201"},  // C01
                                  {body(hh::kPremiumRows[8].item(9)), "      249"},    // C49
                                  {body(hh::kD00), "03"},
                                  {person(0, hh::kD01), "01"},
                                  {person(0, hh::kD02), "1"},
                                  {person(0, hh::kD05), "33005"},
                                  {person(0, hh::kD08), "   2400000"},
                                  {person(0, hh::kD17), "    -12000"},
                                  {person(2, hh::kD01), "03"},
                                  {person(2, hh::kD13), "1,000"},
                                  {person(3, hh::kD01), "04"}});
    const std::string second = householdLine("1310100002", "0");

    csv::HouseholdCsvWriter writer(setup(u8"世帯票"), opener());
    // The first form opens the run and the last one completes it; the files are read only after
    // that second call.
    ASSERT_TRUE(writer.write(csv::FirstForm, first));
    ASSERT_TRUE(writer.write(csv::LastForm, second));
    EXPECT_EQ(read(kHouseholdFile), golden("household.csv"));
    EXPECT_EQ(read(kPersonFile), golden("household_persons.csv"));
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{sj(u8"世帯票ＣＳＶファイル作成が終了しました。")});
    // One run opens its folder once, although it makes two files.
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(HouseholdCsvTest, PersonsFollowD00AndA17IsAWholeNumber) {
    struct Case {
        std::string d00, a17;
        int persons;
        std::string d00Written, a17Written;
    };
    // D00 may have a blank on either side or a leading zero, and 13 is the highest count. A17
    // loses its leading zeros as a number, but 1A is written as it stands and does not stop the
    // run.
    const Case cases[] = {
        {"03", "05", 3, "3", "5"}, {" 3", "", 3, "3", ""},     {"3 ", "00", 3, "3", "0"},
        {"0", "1", 0, "0", "1"},   {"00", "1A", 0, "0", "1A"}, {"13", "12", 13, "13", "12"},
    };
    for (const Case& c : cases) {
        std::string line = householdLine("1310100001", c.d00);
        rec::putField(line.data(), line.size(), body(hh::kA17), c.a17);
        csv::HouseholdCsvWriter writer(setup(u8"世帯票"), opener());
        ASSERT_TRUE(writer.write(csv::OnlyForm, line)) << c.d00;
        // Element 0 is the heading, element 1 the only household. Splitting at commas works
        // because none of the values set here holds one; A17 is column 21 and D00 the last of 106.
        const std::vector<std::string> row = split(split(read(kHouseholdFile), "\r\n")[1], ",");
        ASSERT_EQ(row.size(), 106u);
        EXPECT_EQ(row[20], c.a17Written) << c.a17;
        EXPECT_EQ(row[105], c.d00Written) << c.d00;
        std::string persons;
        // Each row repeats the five household keys, then has D01 and 12 empty columns. Persons 1
        // to 11 are blank yet get a row, because D00 decides and not the content of the person
        // part.
        for (int p = 0; p < c.persons; ++p)
            persons += "13,101,01,3,000123," +
                       std::string(p == 0    ? "01"
                                   : p == 12 ? "13"
                                             : "") +
                       std::string(12, ',') + "\r\n";
        // The heading is skipped; with a count of 0 nothing may follow it.
        const std::string personFile = read(kPersonFile);
        EXPECT_EQ(personFile.substr(personFile.find("\r\n") + 2), persons) << c.d00;
    }
}

TEST_F(HouseholdCsvTest, AD00ThatCannotBeReadEndsTheRunBeforeTheFormIsWritten) {
    testsupport::writeFile(file(kHouseholdFile), "earlier households\r\n");
    testsupport::writeFile(file(kPersonFile), "earlier persons\r\n");
    // Blank, not a number, above 13, or signed: each of these ends the run, even +3, whose value
    // would be in range.
    for (const std::string d00 : {"  ", "1A", "14", "99", "-1", "+3"}) {
        // The journal keeps the boxes of earlier rounds, so it is emptied before each run.
        msgbox::clearJournal();
        csv::HouseholdCsvWriter writer(setup(u8"世帯票"), opener());
        // A good form goes first, so the failure comes when a row has already been accepted and
        // has to be discarded.
        ASSERT_TRUE(writer.write(csv::FirstForm, householdLine("1310100001", "01")));
        EXPECT_FALSE(writer.write(csv::MiddleForm, householdLine("1310100002", d00))) << d00;
        // The writer ends the run itself on failure, without waiting for a last form.
        EXPECT_FALSE(writer.isOpen());
        // The message shows D00 as stored, blanks included, with the keys needed to find the form.
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{
                      sj(u8"世帯票ＣＳＶファイル作成に失敗しました。（D00 = ") + d00 +
                      sj(u8" 保険者番号 = 101 / ナンバリング番号 = ") + "1310100002" + sj(u8"）")});
        EXPECT_EQ(read(kHouseholdFile), "earlier households\r\n");
        EXPECT_EQ(read(kPersonFile), "earlier persons\r\n");
        // Just the two earlier files: no working file of the ended run remains.
        EXPECT_EQ(folderNames().size(), 2u);
    }
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace ostrand::test
