// The record in memory and the grids: the header and number of a new
// record, the other households by A21 and the ages of a stored household,
// on an installation of the program.
#include "ostrand/HouseholdRecordModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "HouseholdLines.h"
#include "entry/FormRecord.h"
#include "ostrand/HouseholdLabels.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::household::test {
namespace {

// Each test gets a fresh installation, and its household store does not exist until the test
// writes it.
class HouseholdRecordModelTest : public ::testing::Test {
  protected:
    HouseholdRecordModelTest() : cwd_(std::filesystem::current_path()) {
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
        install_ = std::make_unique<testsupport::ProgramInstall>();
        tz_Startup(install_->bin().string());
        state().CurrentDataFile = "setai.dat";
        forgetStoredHouseholds();
    }
    // The body of a destructor runs before the members are destroyed, so the working directory is
    // set back while install_ still exists.
    ~HouseholdRecordModelTest() override { std::filesystem::current_path(cwd_); }

    std::filesystem::path store() const { return install_->folder("DATA") / "setai.dat"; }
    std::string storePath() const { return store().string(); }

    // A stored household numbered `number` with its A21.
    static std::string storedHousehold(int number, std::string_view a21) {
        std::string line = demoLine(1);
        // The whole header is replaced, so the A22 and A23 that demoLine filled in are lost; only
        // the body comes from the demo household.
        line.replace(0, rec::header::kSize,
                     entry::newRecordHeader(FormKind::Household, "2026", number));
        putAt(line, hh::kA21, a21);
        return line;
    }

    std::unique_ptr<testsupport::ProgramInstall> install_;

  private:
    std::filesystem::path cwd_;
};

// The next number is the count of lines plus one, not the highest stored number plus one: all 41
// lines here carry number 1 and the result is still 42. A missing store and an empty one both give
// 1, and neither counts as an error.
TEST_F(HouseholdRecordModelTest, NumberingCountsEveryLineOfAnExistingStore) {
    EXPECT_EQ(entry::nextNumberingNo(storePath()).number, 1);  // missing
    EXPECT_FALSE(entry::nextNumberingNo(storePath()).finding);
    testsupport::writeFile(store(), "");
    EXPECT_EQ(entry::nextNumberingNo(storePath()).number, 1);
    std::vector<std::string> lines(41, storedHousehold(1, " "));
    lines[3][rec::header::kDeletedFlag.offset] = '1';  // deleted lines count too
    testsupport::writeFile(store(), testsupport::crlf(lines));
    const entry::Numbering n = entry::nextNumberingNo(storePath());
    EXPECT_EQ(n.number, 42);
    EXPECT_FALSE(n.finding);
}

TEST_F(HouseholdRecordModelTest, AStoreThatCannotBeCountedIsNamed) {
    // A folder in the place of the data file makes a path that exists but cannot be read as a
    // file.
    std::filesystem::create_directories(store());
    const entry::Numbering n = entry::nextNumberingNo(storePath());
    ASSERT_TRUE(n.finding);
    EXPECT_EQ(n.finding->msgId, "B0010");
    EXPECT_EQ(n.finding->paramY, storePath());

    // The grids are then not taken: the record in memory stays.
    state().CurrentSagyoKbn = 1;
    // Taken before the call, so the comparison at the end shows that a failed storeGrids changed
    // no part of the record.
    const std::string before = currentHouseholdLine();
    PersonAges ages;
    const std::optional<entry::Finding> finding =
        storeGrids(displayHousehold(demoLine(2), {}, listOf).grids, {}, ages);
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->msgId, "B0010");
    EXPECT_EQ(currentHouseholdLine(), before);
}

TEST_F(HouseholdRecordModelTest, ANewRecordTakesItsHeaderAndTheNextNumber) {
    // Two stored lines make 3 the next number, which the expected header holds as ten digits.
    testsupport::writeFile(store(),
                           testsupport::crlf({storedHousehold(1, " "), storedHousehold(2, " ")}));
    state().CurrentSagyoKbn = 1;
    PersonAges ages;
    ASSERT_FALSE(storeGrids(displayHousehold(demoLine(2), {}, listOf).grids, {}, ages));
    const std::string line = currentHouseholdLine();
    // The expected header is put together by hand instead of with newRecordHeader, so a mistake
    // there cannot hide in both sides of the comparison.
    std::string header = std::string(rec::header::kSize, ' ');
    header.replace(0, 4, "2023");  // VAL_YEAR of the installation
    header.replace(4, 10, "0000000003");
    header.replace(22, 3, "220");
    header.replace(rec::header::kA22.offset, 2, " 3");
    header.replace(rec::header::kA23.offset, 11, "    1234567");
    EXPECT_EQ(state().CurHeader, header);
    // The body makes a full round trip from line to grids and back, so the formatting done for
    // display must not leave a trace in the stored fields.
    EXPECT_EQ(line.substr(rec::header::kSize), demoLine(2).substr(rec::header::kSize));
    EXPECT_EQ(line.find('\0'), std::string::npos);

    // Outside new mode the stored header stays but for A22 and A23.
    state().CurrentSagyoKbn = 2;
    HouseholdGrids grids = displayHousehold(line, {}, listOf).grids;
    // Column 7 of grid 1 is A22. Only those two bytes may differ afterwards; the number stays
    // 0000000003, as no new one is drawn in mode 2.
    grids.setText(1, 7, 1, "12");
    ASSERT_FALSE(storeGrids(grids, {}, ages));
    header.replace(rec::header::kA22.offset, 2, "12");
    EXPECT_EQ(state().CurHeader, header);
}

TEST_F(HouseholdRecordModelTest, OtherHouseholdsFollowA21) {
    testsupport::writeFile(store(),
                           testsupport::crlf({storedHousehold(1, "1"), storedHousehold(2, "3"),
                                              storedHousehold(3, "5"), storedHousehold(4, "1"),
                                              storedHousehold(5, " "), storedHousehold(6, "5")}));
    state().CurrentSagyoKbn = 2;
    // The sizes include the placeholder that heads the list. A household with "3" or "5" is
    // offered both kinds, so either value finds numbers 2 and 6, while "1" finds only other
    // households with "1".
    const std::pair<std::string, std::size_t> cases[] = {
        {"5", 3},  // placeholder, numbers 2 and 6 (3 is the household itself)
        {"3", 3},
        {"1", 3},  // placeholder, numbers 1 and 4
        {" ", 1},  // placeholder only
    };
    for (const auto& [a21, size] : cases) {
        std::string line = storedHousehold(3, a21);
        // Outside new mode storeGrids keeps the header of the record in memory, so this is where
        // the household gets its number 3. That number keeps its own stored line out of the list;
        // with A21 "3" or "5" the size would otherwise be 4.
        setCurrentHousehold(line);
        HouseholdGrids grids = displayHousehold(line, {}, listOf).grids;
        PersonAges ages;
        ASSERT_FALSE(storeGrids(grids, {}, ages));
        EXPECT_EQ(state().OtherSetaiList.size(), size) << "A21 " << a21;
    }
}

TEST_F(HouseholdRecordModelTest, AgesCountToTheThirtiethOrTheMonthsLastDay) {
    struct Case {
        std::string year, used, reference;
    };
    // A reference date is written as era digit, two-digit year, month and day, so 5051030 is 30
    // October of year 5 in era 5. The day in the setting plays no part: the 15th of February 2023
    // still leads to the 28th.
    const Case cases[] = {
        {"2023", "20231001", "5051030"},
        {"2023", "20230215", "5050228"},
        {"2024", "20240201", "5050229"},
        {"2023", "20230401", "5050430"},
    };
    for (const Case& c : cases) {
        state().Settings.set("VAL_YEAR", c.year);
        state().Settings.set("VAL_USED_YEAR", c.used);
        EXPECT_EQ(entry::ageReferenceDate(), c.reference) << c.used;
    }
    // The loop leaves its last case in the settings, so the values for the ages below have to be
    // set again.
    state().Settings.set("VAL_YEAR", "2023");
    state().Settings.set("VAL_USED_YEAR", "20230201");

    // Without persons the line still has its place numbers but blank birth dates, which is why the
    // untouched places 0 and 5 give an empty age.
    std::string line = demoLine(0);
    // Era 4, year 2 is 1990; by the end of February 2023 the March birthday is still to come, so
    // the age is 32 and not 33.
    putPerson(line, 1, hh::kD05, "40203");  // born 1990-03
    putPerson(line, 2, hh::kD05, "50305");  // born 2021-05: every era counts
    // The month is missing here. A date that is only partly filled gives "?", unlike one that is
    // wholly blank.
    putPerson(line, 3, hh::kD05, "5 1  ");
    putPerson(line, 4, hh::kD05, "90102");  // an era the calendar lacks
    const PersonAges ages = householdAges(line);
    EXPECT_EQ(ages[0], "");
    EXPECT_EQ(ages[1], "32");
    EXPECT_EQ(ages[2], "1");
    EXPECT_EQ(ages[3], "?");
    EXPECT_EQ(ages[4], "?");
    EXPECT_EQ(ages[5], "");
}

TEST_F(HouseholdRecordModelTest, LabelsOfARecord) {
    struct Case {
        std::string a01, a02, status, date;
        std::u8string_view prefecture, insurer;
        int32_t back, text;
        std::string shownDate;
    };
    // The insurer is looked up by both codes: 101 has a name under prefecture 13 but not under 14,
    // where asterisks stand in for it. An unknown prefecture is shown the same way, and a blank
    // update date gives an empty label instead of bare slashes.
    const Case cases[] = {
        {"13", "101", "1", "20260315", u8"東京都", u8"千代田区", 0x0000FF, 0xFFFFFF, "2026/03/15"},
        {"14", "101", "2", "        ", u8"神奈川県", u8"＊＊＊＊", 0x00FFFF, 0, ""},
        {"  ", "   ", "0", "20010101", u8"＊＊＊", u8"＊＊＊＊", entry::kButtonFaceColour, 0,
         "2001/01/01"},
    };
    for (const Case& c : cases) {
        std::string line = demoLine(0);
        putAt(line, hh::kA01, c.a01);
        putAt(line, hh::kA02, c.a02);
        rec::putField(line.data(), line.size(), rec::header::kCheckStatus, c.status);
        rec::putField(line.data(), line.size(), rec::header::kUpdateDate, c.date);
        const entry::FormLabels labels = householdLabels(line);
        EXPECT_EQ(labels.prefecture, sjis(c.prefecture)) << c.a01;
        EXPECT_EQ(labels.insurer, sjis(c.insurer)) << c.a01 << c.a02;
        EXPECT_EQ(labels.checkStatus, "");  // no status names in this code table
        EXPECT_EQ(labels.statusBackColour, c.back) << c.status;
        EXPECT_EQ(labels.statusTextColour, c.text) << c.status;
        EXPECT_EQ(labels.updateDate, c.shownDate);
        // The number is the 7 that emptyLine gives its header, shown with all ten digits.
        EXPECT_EQ(labels.numbering, "0000000007");
    }
    // On a prefecture installation the picked insurer is the current one.
    state().Settings.set("VAL_USER_KBN", "2");
    state().PickedHokensyaNo = "102";
    state().PickedHokensyaName = sjis(u8"中央区");
    std::string line = demoLine(0);
    putAt(line, hh::kA02, "102");
    EXPECT_EQ(householdLabels(line).insurer, sjis(u8"中央区"));
}

}  // namespace
}  // namespace ostrand::household::test
