// The member grids' cell events driven by real keys and clicks on an active
// window: texts completed when a cell is left by a click or a focus move,
// the Tab walk through Qt's focus handling (Backtab caught), the jump back
// from the check button and the removal buttons.
#include <QPushButton>
#include <string>

#include "MemberGridInput.h"
#include "SurveyRecords.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"

namespace ostrand::member::test {
namespace {

namespace mem = rec::member;
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class MemberCellKeysTest : public MemberGridInputTest {
  protected:
    // The demo's first clean form with `entries` household entries, entry
    // i born in Heisei 10 + i (its year tells the rows apart).
    std::string formWithEntries(int entries) const {
        std::string line = sampleMembers("ki_clean.txt").front();
        std::string body = line.substr(rec::header::kSize);
        for (int i = 1; i <= mem::kEntries; ++i) {
            const std::string entry =
                i <= entries ? "21" + std::string("4") + std::to_string(10 + i) + "01" : "       ";
            body.replace(mem::entryOffset(i), mem::kEntrySize, entry);
        }
        const int persons = entries + 1;
        body.replace(mem::kPersonCount.offset, 2,
                     (persons < 10 ? "0" : "") + std::to_string(persons));
        return line.substr(0, rec::header::kSize) + body;
    }
};

TEST_F(MemberCellKeysTest, LeavingACellCompletesItsTextByWorkMode) {
    startOnDemo();
    const std::string stored = sampleMembers("ki_clean.txt").front();
    struct Case {
        WorkMode mode;
        int grid, col, row;
        const char* typed;
        const char* left;
        const char* entered;  // the text shown on entering the cell again
    };
    const Case cases[] = {
        {WorkMode::Modify, 1, 1, 1, "1234567", "1,234,567", "1234567"},
        {WorkMode::Modify, 2, 3, 1, "1234567890", "123,456,789",
         "123456789"},  // nine digits at most
        {WorkMode::Modify, 4, 2, 1, "0", "0", "0"},
        {WorkMode::Modify, 0, 4, 1, "123", "00123", "00123"},
        {WorkMode::Modify, 0, 4, 1, "", "", ""},
        {WorkMode::Modify, 5, 6, 2, "5", "05", "05"},
        {WorkMode::Modify, 5, 7, 3, "", "", ""},
        {WorkMode::New, 0, 4, 1, "123", "00123", "00123"},
        {WorkMode::New, 0, 4, 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mode << ": " << c.grid << "," << c.col << "," << c.row << " " << c.typed);
        frmKumiHyo& screen =
            openActive(c.mode, c.mode == WorkMode::Modify ? stored : std::string());
        grid::GridControl& g = screen.ssKumi(c.grid);
        click(g, c.col, c.row);
        ASSERT_EQ(focusAt(screen), "ssKumi" + std::to_string(c.grid) + "@" + std::to_string(c.col) +
                                       "," + std::to_string(c.row));
        type(c.typed);
        // Left by a click on another grid.
        click(screen.ssKumi(c.grid == 1 ? 2 : 1), 1, 1);
        EXPECT_EQ(g.text(c.col, c.row), u(c.left));
        click(g, c.col, c.row);
        EXPECT_EQ(g.text(c.col, c.row), u(c.entered));
    }
}

TEST_F(MemberCellKeysTest, TabAndEnterWalkTheGridsToTheCheckButtonAndShiftTabWalksBack) {
    startOnDemo();
    struct Case {
        WorkMode mode;
        int entries;  // of the stored form (modify mode)
        int grid, col, row;
        Qt::Key key;
        const char* focus;  // after the key
    };
    const Case cases[] = {
        // Forward from the last input cell of each grid into the next.
        {WorkMode::Modify, 4, 0, 4, 1, Qt::Key_Tab, "ssKumi1@1,1"},
        {WorkMode::Modify, 4, 2, 3, 1, Qt::Key_Tab, "ssKumi3@1,1"},
        {WorkMode::Modify, 4, 4, 3, 1, Qt::Key_Return, "ssKumi5@3,1"},
        // Modify mode: the month of the first empty entry row.
        {WorkMode::Modify, 4, 5, 7, 6, Qt::Key_Tab, "cmdChk"},
        {WorkMode::Modify, 4, 5, 7, 4, Qt::Key_Tab, "ssKumi5@8,4"},
        {WorkMode::Modify, 12, 5, 7, 13, Qt::Key_Return, "cmdChk"},
        // New mode: the row after those filled without a gap.
        {WorkMode::New, 0, 5, 9, 1, Qt::Key_Tab, "cmdChk"},
        // Back from the first input cell of each grid.
        {WorkMode::Modify, 4, 1, 1, 1, Qt::Key_Backtab, "ssKumi0@4,1"},
        {WorkMode::Modify, 4, 3, 1, 1, Qt::Key_Backtab, "ssKumi2@3,1"},
        {WorkMode::Modify, 4, 5, 3, 1, Qt::Key_Backtab, "ssKumi4@3,1"},
        {WorkMode::Modify, 4, 0, 4, 1, Qt::Key_Backtab, "cmdCancel"},  // no finding listed
        {WorkMode::New, 0, 0, 4, 1, Qt::Key_Backtab, "cmdCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ": " << c.grid << "," << c.col << "," << c.row
                                        << " key " << c.key);
        frmKumiHyo& screen = openActive(
            c.mode, c.mode == WorkMode::Modify ? formWithEntries(c.entries) : std::string());
        focusCell(screen.ssKumi(c.grid), c.col, c.row);
        key(c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(focusAt(screen), c.focus);
    }
    // With findings listed, Shift+Tab from the key grid selects them all.
    frmKumiHyo& screen = openActive(WorkMode::Modify, sampleMembers("ki_findings.txt").front());
    ASSERT_TRUE(find<QPushButton>("cmdErrALL")->isEnabled());
    focusCell(screen.ssKumi(0), 4, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusAt(screen), "cmdErrALL");
}

TEST_F(MemberCellKeysTest, FromTheCheckButtonTheHouseholdTableTakesTheRowAfterTheLastFilled) {
    startOnDemo();
    struct Case {
        WorkMode mode;
        int entries;
        const char* focus;
    };
    const Case cases[] = {{WorkMode::Modify, 3, "ssKumi5@7,5"},
                          {WorkMode::Modify, 12, "ssKumi5@7,13"},
                          {WorkMode::New, 0, "ssKumi5@9,1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " with " << c.entries);
        frmKumiHyo& screen = openActive(
            c.mode, c.mode == WorkMode::Modify ? formWithEntries(c.entries) : std::string());
        focusCell(screen.ssKumi(4), 3, 1);
        find<QPushButton>("cmdChk")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusAt(screen), c.focus);
        EXPECT_FALSE(screen.HouseholdTabJump);
    }
}

TEST_F(MemberCellKeysTest, RemovingAHouseholdRowClosesTheRowsUpAndChecks) {
    startOnDemo();
    struct Case {
        int entries;  // rows 2 .. entries + 1 filled
        int removed;
    };
    for (const Case& c : {Case{7, 5}, Case{12, 12}, Case{12, 13}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, row " << c.removed);
        frmKumiHyo& screen = openActive(WorkMode::Modify, formWithEntries(c.entries));
        grid::GridControl& table = screen.ssKumi(5);
        const int last = c.entries + 1;
        const int32_t checks = state().HistorySeq;
        EXPECT_TRUE(table.isLocked(1, last + 1) || last == 13);
        click(table, 1, c.removed);
        // Entry i shows the year 10 + i.
        for (int row = 2; row < c.removed; ++row)
            EXPECT_EQ(table.text(6, row), QString::number(10 + row - 1)) << row;
        for (int row = c.removed; row < last; ++row)
            EXPECT_EQ(table.text(6, row), QString::number(10 + row)) << row;
        for (int col = 3; col <= 9; ++col) EXPECT_EQ(table.text(col, last), u("")) << col;
        EXPECT_TRUE(table.isLocked(1, last));
        EXPECT_EQ(state().HistorySeq, checks + 1) << "one check run";
        // The check read the closed-up table into the record.
        const std::string body = member::currentMember().body;
        EXPECT_EQ(body.substr(mem::kPersonCount.offset, 2),
                  (c.entries < 10 ? "0" : "") + std::to_string(c.entries));
        EXPECT_EQ(body.substr(mem::entryOffset(c.entries), mem::kEntrySize), "       ");
    }
    // An empty row's button is shut: nothing moves, no check runs.
    frmKumiHyo& screen = openActive(WorkMode::Modify, formWithEntries(2));
    const int32_t checks = state().HistorySeq;
    click(screen.ssKumi(5), 1, 4);
    EXPECT_EQ(state().HistorySeq, checks);
    EXPECT_EQ(screen.ssKumi(5).text(6, 3), u("12"));
}

}  // namespace
}  // namespace ostrand::member::test
