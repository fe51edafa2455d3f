// The insurer record on the grids and back, the new record's header and
// number, on an installation of the program with the demo's code table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "InsurerTestGrids.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::insurer::test {
namespace {

namespace ins = rec::insurer;

// Cell texts are compared as Shift-JIS bytes, so Japanese literals pass through here first.
std::string u8s(const char8_t* text) { return sjis(text); }

// Each test gets a reset program state and its own installation with the demo's categories, and
// the working directory is put back at the end.
class InsurerRecordTest : public ::testing::Test {
  protected:
    InsurerRecordTest() : cwd_(std::filesystem::current_path()) {
        // The program state is global, so a mode or record left by an earlier test in the same
        // process would otherwise carry over.
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
        // Held by pointer so that the state reset and the headless switch above run before the
        // installation is made.
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The demo's code table: the categories and their short names.
        std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/tz_code_info.txt");
        std::vector<std::string> codes;
        // The source lines are UTF-8 and the installed table is code page 932. If the source
        // cannot be opened, the loop body does not run and the table is written without codes,
        // which shows up as categories without names.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) codes.push_back(platform::utf8ToCp932(line).value());
        testsupport::writeFile(install_->table("CodeInfo.txt"), testsupport::crlf(codes));
        tz_Startup(install_->bin().string());
        state().CurrentDataFile = "hoken.dat";
    }
    // A destructor's body runs before the members are destroyed, so the working directory is
    // restored before install_ goes.
    ~InsurerRecordTest() override { std::filesystem::current_path(cwd_); }

    // Must name the same file as CurrentDataFile, because storeGrids numbers new records by the
    // lines of the current store.
    std::filesystem::path store() const { return install_->folder("DATA") / "hoken.dat"; }

    std::unique_ptr<testsupport::ProgramInstall> install_;

  private:
    std::filesystem::path cwd_;
};

// fullLine leaves every seventh count blank, so the round trip covers blank fields as well as
// filled ones. Category 99 survives because its display text still begins with the two digits.
TEST_F(InsurerRecordTest, DisplayThenReadBackKeepsEveryFieldByteForByte) {
    std::string withoutName = fullLine();
    putBody(withoutName, ins::kH03, "99");  // a category the code table does not name
    for (const std::string& line : {fullLine(), withoutName}) {
        PlainGrids grids;
        displayInsurer(line, grids);
        const ReadResult back = readInsurer(grids, line);
        ASSERT_FALSE(back.finding);
        EXPECT_EQ(back.line, line);
    }
}

TEST_F(InsurerRecordTest, DisplayFormsOfCodesCategoriesAndAmounts) {
    PlainGrids grids;
    std::string line = fullLine();
    // fullLine pads its counts with blanks, so a zero-filled one has to be put in here.
    putBody(line, ins::kCount(2), "0000123");
    displayInsurer(line, grids);
    EXPECT_EQ(grids.text(0, 1, 1), "13");
    EXPECT_EQ(grids.text(0, 2, 1), "101");
    EXPECT_EQ(grids.text(0, 3, 1), u8s(u8"01 特別区・政令指定都市"));
    EXPECT_EQ(grids.text(1, 1, 2), "123");              // K02 zero-filled
    EXPECT_EQ(grids.text(1, 1, 7), "");                 // K07 blank
    EXPECT_EQ(grids.text(2, 4, 1), "999,999,999,999");  // H07
    // No item sits at this cell, so displayInsurer does not write it and PlainGrids returns an
    // empty string for it.
    EXPECT_EQ(grids.text(1, 3, kNotApplicableRow), "");
    EXPECT_EQ(categoryText("99"), u8s(u8"99 ＊＊＊"));
    // A zero-filled count comes back right-aligned with blanks.
    EXPECT_EQ(bodyField(readInsurer(grids, line).line, ins::kCount(2)), "    123");
}

TEST_F(InsurerRecordTest, CellTextsReadIntoTheirFields) {
    struct Case {
        int grid, column, row;
        std::string text;
        rec::Field field;
        std::string stored;
    };
    // Counts and incomes lose their commas and are padded with blanks on the left, codes with
    // zeros: "1,234" becomes "   1234" and "12" becomes "012". The H03 cases that expect "01" show
    // the value fullLine put there.
    const Case cases[] = {
        {1, 1, 20, "", ins::kCount(20), "       "},
        {1, 2, 1, "1,234", ins::iCount(1), "   1234"},
        {1, 3, 16, "9,999,999", ins::kT16, "9999999"},
        {2, 1, 1, "", ins::kH04, "            "},
        {2, 3, 1, "999,999,999,999", ins::kH06, "999999999999"},
        {0, 1, 1, "1", ins::kH01, "01"},
        {0, 1, 1, "", ins::kH01, "00"},
        {0, 2, 1, "12", ins::kH02, "012"},
        {0, 3, 1, u8s(u8"03 町"), ins::kH03, "03"},
        // No leading two-digit code: the record's own code stays.
        {0, 3, 1, "5", ins::kH03, "01"},
        {0, 3, 1, u8s(u8"   ＊＊＊"), ins::kH03, "01"},
    };
    // Each case changes one cell of a freshly displayed record, so no case depends on the one
    // before.
    for (const Case& c : cases) {
        PlainGrids grids;
        const std::string line = fullLine();
        displayInsurer(line, grids);
        grids.setText(c.grid, c.column, c.row, c.text);
        const ReadResult back = readInsurer(grids, line);
        ASSERT_FALSE(back.finding) << c.text;
        EXPECT_EQ(bodyField(back.line, c.field), c.stored) << c.text;
    }
}

TEST_F(InsurerRecordTest, AValueWiderThanItsFieldStopsTheReadNamingItsCell) {
    struct Case {
        int grid, column, row;
        const char* text;
        const char* item;
    };
    // Each text has one digit more than its field takes: 8 against 7 for the counts, 13 against 12
    // for the income.
    const Case cases[] = {{1, 2, 5, "12345678", "I05"},
                          {1, 1, 20, "1,2,3,4,5,6,7,8", "K20"},
                          {2, 2, 1, "1234567890123", "H05"}};
    for (const Case& c : cases) {
        PlainGrids grids;
        const std::string line = fullLine();
        displayInsurer(line, grids);
        grids.setText(c.grid, c.column, c.row, c.text);
        const ReadResult back = readInsurer(grids, line);
        ASSERT_TRUE(back.finding) << c.text;
        EXPECT_EQ(back.finding->msgId, "B0100");
        EXPECT_EQ(back.finding->paramX, c.item);
        ASSERT_TRUE(back.finding->cursor);
        const entry::CellPlace at = *back.finding->cursor;
        // Stops the test before the next line would dereference a null cell.
        ASSERT_NE(findCell(at.grid, at.column, at.row), nullptr);
        EXPECT_EQ(findCell(at.grid, at.column, at.row)->code(), c.item);
        // Cells before the failing one had already been read, yet none of their values may show in
        // the returned line.
        EXPECT_EQ(back.line, line);
    }
}

TEST_F(InsurerRecordTest, NewRecordsAreNumberedByTheStoreLinesWhateverTheTableHolds) {
    ProgramState& s = state();
    // Work mode 1 sends storeGrids through its New branch, which numbers the record.
    s.CurrentSagyoKbn = 1;
    s.KnrTable.count = 0;  // an empty management table does not decide the number
    PlainGrids grids;
    // The header only brings the line to full length here. The grids hold body items, so its
    // number 1 does not reach storeGrids.
    displayInsurer(entry::newRecordHeader(FormKind::Insurer, "2023", 1) + newInsurerBody(), grids);
    const auto numberAfterStore = [&] {
        // ASSERT_ macros need a function that returns void, so this lambda uses EXPECT_ and then
        // reads the number back from the program state.
        EXPECT_FALSE(storeGrids(grids));
        return std::string(rec::fieldAt(currentInsurerLine(), rec::header::kNumberingNo));
    };
    EXPECT_EQ(numberAfterStore(), "0000000001");  // missing
    testsupport::writeFile(store(), "");
    EXPECT_EQ(numberAfterStore(), "0000000001");  // empty
    // Three stored lines, the deleted one included, give 3 + 1 = 4; leaving out the deleted one
    // would give 3.
    std::vector<std::string> lines(3, fullLine());
    lines[1][rec::header::kDeletedFlag.offset] = '1';  // deleted lines count too
    testsupport::writeFile(store(), testsupport::crlf(lines));
    EXPECT_EQ(numberAfterStore(), "0000000004");
    const std::string header = currentInsurerLine().substr(0, rec::header::kSize);
    EXPECT_EQ(header, entry::newRecordHeader(FormKind::Insurer, "2023", 4));
    EXPECT_EQ(header.substr(22, 3), "120");  // form kind, source, status
    EXPECT_EQ(bodyField(currentInsurerLine(), ins::kH01) +
                  bodyField(currentInsurerLine(), ins::kH02) +
                  bodyField(currentInsurerLine(), ins::kH03),
              "1310101");

    // A store that cannot be counted stops the read with B0010.
    std::filesystem::remove(store());
    // A directory in the store's place exists but has no lines to count, unlike the missing store
    // above, which gave number 1.
    std::filesystem::create_directory(store());
    // This is still the record numbered 4. storeGrids returns the numbering finding before it
    // reaches setCurrentInsurer.
    const std::string before = currentInsurerLine();
    const std::optional<Finding> finding = storeGrids(grids);
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->msgId, "B0010");
    EXPECT_EQ(currentInsurerLine(), before);
}

TEST_F(InsurerRecordTest, OutsideNewModeTheHeaderStaysAsRead) {
    ProgramState& s = state();
    s.CurrentSagyoKbn = 2;
    std::string line = fullLine();
    // Makes the header differ from a freshly built one, so that a replaced header would be
    // noticed.
    line[rec::header::kCheckStatus.offset] = '1';
    // storeGrids takes its base line from the program state, not from the grids, so the record
    // must be set there first.
    setCurrentInsurer(line);
    PlainGrids grids;
    displayInsurer(line, grids);
    grids.setText(1, 2, 3, "42");
    ASSERT_FALSE(storeGrids(grids));
    EXPECT_EQ(currentInsurerLine().substr(0, rec::header::kSize),
              line.substr(0, rec::header::kSize));
    EXPECT_EQ(bodyField(currentInsurerLine(), ins::iCount(3)), "     42");
}

}  // namespace
}  // namespace ostrand::insurer::test
