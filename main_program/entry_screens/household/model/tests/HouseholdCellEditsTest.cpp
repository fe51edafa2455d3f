// The texts written into a cell the cursor enters or leaves, and a person's
// age from the birth cells as typed.
#include "ostrand/HouseholdCellEdits.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::household::test {
namespace {

using Text = std::optional<std::string>;

// The last argument of leftCellText is true for modify mode and false for a new record, so each
// typed text is tried both ways. The codes of grid 1 are zero-filled in both modes, while counts,
// amounts and birth parts change in modify mode only.
TEST(HouseholdCellEditsTest, LeavingACellFormatsItByGridAndColumnAndNeverCuts) {
    struct Case {
        int grid, column, row;
        const char* typed;
        Text modify, created;
    };
    // An empty optional means that nothing is written and the cell keeps its text. It differs from
    // an empty string, which is a text to write, as the blank cell of grid 4 shows in modify mode.
    const Text kept;
    // Widths count digits and sign but not commas: "1,234,56" is six digits and fits a field of
    // six as "123,456", while "1234567" is one too long and stays as typed. In D08 the sign takes
    // one of the ten places, so "-123456789" just fits.
    const Case cases[] = {
        {1, 1, 1, "7", "07", "07"},  // A03
        {1, 1, 1, " ", kept, kept},
        {1, 3, 1, "123", "000123", "000123"},  // A05
        {1, 3, 1, "", kept, kept},
        {1, 7, 1, " 03 ", "03", kept},                     // A22, a count
        {1, 8, 1, "12345678901", "12,345,678,901", kept},  // A23, 11 wide
        {1, 8, 1, "123456789012", kept, kept},             // wider: as typed
        {1, 11, 1, "1,234,56", "123,456", kept},
        {1, 11, 1, "1234567", kept, kept},
        {2, 1, 1, "12345678901", "12,345,678,901", kept},
        {2, 6, 3, "123456789", kept, kept},  // 8 wide
        {2, 10, 2, "-5000", "-5,000", kept},
        {3, 9, 3, " 0 ", "0", kept},
        {4, 5, 1, "", "", kept},
        {5, 7, 2, "4", "04", kept},  // birth year and month
        {5, 8, 13, " ", kept, kept},
        {5, 12, 1, "-123456789", "-123,456,789", kept},  // D08 takes negatives
        {5, 13, 1, "123456789", kept, kept},             // D12, 8 wide
        {5, 15, 4, "430000", "430,000", kept},
        {5, 17, 1, "12345678901", kept, kept},
        {5, 9, 1, "?", kept, kept},  // the age is the screen's
        {5, 1, 1, "x", kept, kept},  // the close-up button
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.grid) + "," + std::to_string(c.column) + "," +
                               std::to_string(c.row) + " '" + c.typed + "'";
        EXPECT_EQ(leftCellText(c.grid, c.column, c.row, c.typed, true), c.modify) << at;
        EXPECT_EQ(leftCellText(c.grid, c.column, c.row, c.typed, false), c.created) << at;
    }
}

// A result comes back only when the text would change, so "1000" without commas gives an empty
// optional, and so does the total row, even with commas in it.
TEST(HouseholdCellEditsTest, EnteringAnAmountCellTakesItsCommasAway) {
    struct Case {
        int grid, column, row;
        const char* shown;
        Text entered;
    };
    const Case cases[] = {
        {1, 11, 1, "123,456", "123456"},     {1, 8, 1, "1,234", std::nullopt},  // A23 keeps them
        {2, 1, 3, "12,345,678", "12345678"}, {4, 9, 1, "1,000", "1000"},
        {5, 12, 13, "-1,000", "-1000"},      {5, 12, 14, "1,000", std::nullopt},  // the total row
        {5, 8, 1, "12", std::nullopt},       {2, 1, 1, "1000", std::nullopt},  // nothing to write
    };
    for (const Case& c : cases)
        EXPECT_EQ(enteredCellText(c.grid, c.column, c.row, c.shown), c.entered)
            << c.grid << "," << c.column << "," << c.row;
}

// Ages depend on the calendar table and on two settings, all fixed here so that the expected ages
// don't move with the day the test runs.
class PersonAgeTest : public ::testing::Test {
  protected:
    PersonAgeTest() {
        // The program state is global, so each test starts by clearing what an earlier one left
        // behind.
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The five eras of the calendar.
        testsupport::writeFile(
            install_->table("CalInfo.txt"),
            testsupport::crlf({testsupport::sj(u8"1,01,1,明治,M,18681023,19120729,1867"),
                               testsupport::sj(u8"2,02,2,大正,T,19120730,19261224,1911"),
                               testsupport::sj(u8"3,03,3,昭和,S,19261225,19890107,1925"),
                               testsupport::sj(u8"4,04,4,平成,H,19890108,20190430,1988"),
                               testsupport::sj(u8"5,05,5,令和,R,20190501,99991231,2018")}));
        tz_Startup(install_->bin().string());
        // Set after tz_Startup, which brings in the installation's own values. With these two,
        // ages are counted to 28 February 2023.
        state().Settings.set("VAL_YEAR", "2023");
        state().Settings.set("VAL_USED_YEAR", "20230201");
    }
    std::unique_ptr<testsupport::ProgramInstall> install_;
};

TEST_F(PersonAgeTest, EveryEraCountsAndAFailureShowsAQuestionMark) {
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        const char* age;
    };
    // An era's year is added to the last number of its calendar line: Meiji 45 is 1867 + 45 =
    // 1912, and a July birth has had no birthday by February 2023, hence 110 and not 111. Heisei 3
    // is 1991, and a February birth already counts as a full year, hence 32. Three blank parts
    // mean no person and give an empty age, but a partly filled or impossible date gives "?".
    const Case cases[] = {
        {"1", "45", "07", "110"},                          // Meiji 45 is 1912
        {"2", "15", "12", "96"},  {"3", "64", "1", "34"},  // a one-digit month is padded
        {"4", "3", "02", "32"},   {"5", "1", "05", "3"},
        {"", "", "", ""},         {" ", "10", "01", "?"},  // no era
        {"9", "01", "01", "?"},                            // an era the calendar lacks
        {"5", "01", "", "?"},     {"5", "01", "13", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(personAge(c.era, c.year, c.month), c.age) << c.era << c.year << c.month;
}

}  // namespace
}  // namespace ostrand::household::test
