// The texts cells are given as the cursor leaves or enters them, and the
// ages of household rows, on an installation of the program.
#include "ostrand/MemberCellEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::member::test {
namespace {

TEST(MemberCellEditsTest, LeftCellsAreNormalisedAndNeverCut) {
    struct Case {
        int grid, col, row;
        const char* text;
        bool modify;
        // An expected std::nullopt means that no new text is offered for the cell, which differs
        // from "", a real text that is to be shown.
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {0, 4, 1, "123", false, "00123"},
        {0, 4, 1, " 123 ", true, "00123"},
        {0, 4, 1, "", true, ""},
        {0, 4, 1, "123456", true, "123456"},  // wider than its field: kept
        {1, 1, 1, "1234567", true, "1,234,567"},
        {1, 2, 1, "1234567890123", true, "1,234,567,890,123"},
        {1, 3, 1, "1234567890", true, "1,234,567,890"},
        {2, 1, 1, "", true, ""},
        {1, 1, 1, "1234567", false, std::nullopt},  // new mode: number cells
        {5, 6, 2, "5", true, "05"},
        {5, 7, 2, " 1,2 ", true, "12"},
        {5, 6, 2, "", true, ""},
        {5, 6, 2, "5", false, std::nullopt},
        {5, 3, 1, "0 a", true, std::nullopt},  // lists and ages stay
        {5, 8, 2, "12", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leftCellText(c.grid, c.col, c.row, c.text, c.modify), c.shown)
            << c.grid << "," << c.col << " " << c.text;
    // Entering an amount cell takes the grouping commas out again for typing, while the zeros that
    // pad the extraction number stay, so that cell gets no new text.
    EXPECT_EQ(enteredCellText(1, 2, 1, "1,234,567"), "1234567");
    EXPECT_EQ(enteredCellText(0, 4, 1, "00123"), std::nullopt);
}

TEST(MemberCellEditsTest, RowAgesByEraYearAndMonth) {
    resetState();
    msgbox::setHeadless(true);
    // The working directory belongs to the whole process, so it is saved before the startup and
    // put back at the end for the tests that follow.
    const std::filesystem::path cwd = std::filesystem::current_path();
    testsupport::ProgramInstall install;
    tz_Startup(install.bin().string());
    state().Settings.set("VAL_YEAR", "2023");
    state().Settings.set("VAL_USED_YEAR", "20230201");
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        const char* age;
    };
    // Year 2 of "4 H" is 1990, so a birth in March has reached 32 by the end of February 2023, one
    // month short of 33. Three blank parts give no age at all, while a partly filled birth, a year
    // that is no number or an unknown era gives "?".
    const Case cases[] = {
        {"4 H", "2", "3", "32"}, {"5 R", "02", "03", "2"}, {"", "", "", ""},
        {"4 H", "", "", "?"},    {"", "2", "3", "?"},      {"4 H", "x", "3", "?"},
        {"9 x", "2", "3", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowAge(c.era, c.year, c.month), c.age) << c.era << c.year << c.month;
    std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace ostrand::member::test
