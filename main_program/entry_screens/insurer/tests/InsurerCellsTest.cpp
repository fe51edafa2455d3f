// The insurer grids at work: the sums, locks and width limit of new mode,
// the separators and the recalculation of modify mode, the key chain
// across grids and buttons, and the item codes as tips.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "InsurerScreenFixture.h"
#include "InsurerTestGrids.h"
#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"

namespace ostrand::insurer::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Cell {
    int grid, col, row;
    const char* text;
};

TEST_F(InsurerScreenTest, NewModeSumsItsRowsAndColumnsWithinTheirWidth) {
    start();
    struct Case {
        const char* name;
        std::vector<Cell> typed;
        std::vector<Cell> shown;
    };
    // In the first case 3 + 4 gives 7 in row 1, and with the 5 of row 15 the total row shows 12, 8
    // and 4; the 9 in row 17 lies below the totals and is not added. In the second, 9999999 + 1
    // has eight digits where seven fit, so the row sum shows 0, and so does the grand total. The
    // incomes follow the same rule at twelve digits, and the fourth income is never part of the
    // sum.
    const Case cases[] = {
        {"a row and its totals",
         {{1, 2, 1, "3"}, {1, 3, 1, "4"}, {1, 2, 15, "5"}, {1, 1, 17, "9"}},
         {{1, 1, 1, "7"}, {1, 1, 15, "5"}, {1, 1, 16, "12"}, {1, 2, 16, "8"}, {1, 3, 16, "4"}}},
        {"a row total too long shows 0",
         {{1, 2, 2, "9999999"}, {1, 3, 2, "1"}},
         {{1, 1, 2, "0"}, {1, 1, 16, "0"}, {1, 2, 16, "9,999,999"}, {1, 3, 16, "1"}}},
        {"the incomes",
         {{2, 1, 1, "999999999999"}, {2, 2, 1, "1"}, {2, 4, 1, "5"}},
         {{2, 3, 1, "0"}, {2, 4, 1, "5"}}},
    };
    for (const Case& c : cases) {
        // Each case opens a new form, so the numbers typed for one do not add to the sums of the
        // next.
        frmHokenshaHyo& screen = open(WorkMode::New);
        ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
        for (const Cell& t : c.typed)
            ASSERT_TRUE(screen.ssHokensha(t.grid).commitUserText(t.col, t.row, u(t.text)))
                << c.name;
        for (const Cell& s : c.shown)
            EXPECT_EQ(screen.ssHokensha(s.grid).text(s.col, s.row), u(s.text))
                << c.name << " (" << s.grid << "," << s.col << "," << s.row << ")";
    }
    // Only I01-I15, T01-T14, K17-K20, H04, H05 and H07 take input, within
    // their ranges.
    grid::GridControl& counts = screen_->ssHokensha(1);
    for (const grid::CellRange& locked :
         {grid::CellRange::cell(1, 1), grid::CellRange::cell(1, 16), grid::CellRange::cell(2, 16),
          grid::CellRange::cell(3, 16), grid::CellRange::cell(3, 15), grid::CellRange::cell(2, 17),
          grid::CellRange::cell(3, 20)})
        EXPECT_FALSE(counts.isEditable(locked.col, locked.row)) << locked.col << "," << locked.row;
    EXPECT_TRUE(counts.isEditable(1, 20));
    // Refusal comes at typing: 10000000 has eight digits for a seven-digit count, and
    // 1000000000000 below has thirteen for a twelve-digit income.
    EXPECT_FALSE(counts.commitUserText(2, 3, u("10000000")));
    EXPECT_FALSE(screen_->ssHokensha(2).isEditable(3, 1));
    EXPECT_FALSE(screen_->ssHokensha(2).commitUserText(1, 1, u("1000000000000")));
    EXPECT_EQ(counts.backColor(3, 15), grid::colors::ButtonFace);
    EXPECT_EQ(counts.backColor(2, 17), grid::colors::ButtonFace);
}

TEST_F(InsurerScreenTest, ModifyModeMovesSeparatorsAndRecalculatesOnDemand) {
    start();
    frmHokenshaHyo& screen = open(WorkMode::Modify, fullLine());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    grid::GridControl& counts = screen.ssHokensha(1);
    grid::GridControl& incomes = screen.ssHokensha(2);
    struct Case {
        int grid, col, row;
        const char* typed;
        const char* entered;  // what entering the cell shows
        const char* left;     // what leaving it shows
    };
    // Each case sets a text, enters the cell and leaves it again. The second one starts without
    // separators to show that leaving adds them and does not merely restore them. The empty one
    // must stay empty and not become 0.
    const Case cases[] = {
        {1, 2, 5, "1,234", "1234", "1,234"},
        {1, 2, 5, "1234567", "1234567", "1,234,567"},
        {1, 1, 20, "", "", ""},
        {2, 2, 1, "123,456,789,012", "123456789012", "123,456,789,012"},
    };
    for (const Case& c : cases) {
        grid::GridControl& g = screen.ssHokensha(c.grid);
        // setText stands in for a stored value here; unlike commitUserText it does not go through
        // the checks made on typing.
        g.setText(c.col, c.row, u(c.typed));
        // The pair -1, -1 names no old cell, so this call only enters; the call further down
        // leaves the same cell for (1, 1).
        screen.leaveCell(c.grid, -1, -1, c.col, c.row);
        EXPECT_EQ(g.text(c.col, c.row), u(c.entered)) << c.typed;
        screen.leaveCell(c.grid, c.col, c.row, 1, 1);
        EXPECT_EQ(g.text(c.col, c.row), u(c.left)) << c.typed;
    }
    // No value is cut: a count takes 7 bytes, an income 12.
    EXPECT_FALSE(counts.commitUserText(2, 5, u("12345678")));
    EXPECT_FALSE(incomes.commitUserText(1, 1, u("1234567890123")));
    EXPECT_TRUE(counts.commitUserText(1, 16, u("5")));  // totals are open in this mode

    // "再計算" writes the sums; K17-K20 and H07 stay as entered.
    counts.clearRange(counts.allCells());
    incomes.clearRange(incomes.allCells());
    counts.setText(2, 1, u("3"));
    counts.setText(3, 1, u("4"));
    counts.setText(1, 17, u("50"));
    incomes.setText(3, 1, u("9"));
    incomes.setText(4, 1, u("8"));
    press("cmdCal");
    EXPECT_EQ(counts.text(1, 1), u("7"));
    // A row with no input still gets a written 0 as its sum.
    for (int row = 3; row <= 15; ++row) EXPECT_EQ(counts.text(1, row), u("0")) << row;
    // The total is 3 + 4 = 7; the 50 in row 17 is not added, or it would read 57.
    EXPECT_EQ(counts.text(1, 16), u("7"));
    EXPECT_EQ(counts.text(1, 17), u("50"));
    EXPECT_EQ(counts.text(3, 15), u(""));
    // The 9 typed over the income sum is replaced by an empty text, not by 0, because both of its
    // inputs are empty. The count sums behave differently, as the loop above shows.
    EXPECT_EQ(incomes.text(3, 1), u(""));
    EXPECT_EQ(incomes.text(4, 1), u("8"));
}

TEST_F(InsurerScreenTest, AValueWiderThanItsFieldStopsTheCheckOnItsCell) {
    start();
    frmHokenshaHyo& screen = open(WorkMode::Modify, fullLine());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    const std::string before = currentInsurerLine();
    msgbox::clearJournal();
    // Typing could not bring eight digits into this cell, so setText puts them there to reach the
    // width check that SetData makes when the check button is pressed.
    screen.ssHokensha(1).setText(2, 5, u("12345678"));
    EXPECT_FALSE(screen.cmdChk_Click().gridsTaken);
    EXPECT_EQ(lastMessage(), "B0100:I05/7桁まで入力できます。/");
    EXPECT_EQ(screen.ssHokensha(1).activeCol(), 2);
    EXPECT_EQ(screen.ssHokensha(1).activeRow(), 5);
    // The refused form must leave no trace in the record, not even from the cells that were in
    // order.
    EXPECT_EQ(currentInsurerLine(), before);
}

TEST_F(InsurerScreenTest, TabEnterAndShiftTabChainTheGridsAndButtons) {
    start();
    // Both modes run because the first input cell differs: (2, 1) in new mode, where (1, 1) is a
    // sum, and (1, 1) in modify mode.
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify}) {
        frmHokenshaHyo& screen = open(mode, fullLine());
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        grid::GridControl& counts = screen.ssHokensha(1);
        grid::GridControl& incomes = screen.ssHokensha(2);
        // The key goes to the widget that really has the focus, which is a child inside the grid.
        // For that reason the checks ask isAncestorOf, which is false for the grid itself.
        const auto keyIn = [&](grid::GridControl& g, int col, int row, Qt::Key key,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            g.setFocus();
            g.setActiveCell(col, row);
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        keyIn(counts, 1, 20, Qt::Key_Tab);
        EXPECT_TRUE(incomes.isAncestorOf(QApplication::focusWidget())) << mode;
        EXPECT_EQ(incomes.activeCol(), 1);
        keyIn(counts, 1, 20, Qt::Key_Return);
        EXPECT_TRUE(incomes.isAncestorOf(QApplication::focusWidget())) << mode;
        keyIn(incomes, 4, 1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("cmdChk")) << mode;
        // Shift+Tab on the check button goes back to the last income cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(incomes.isAncestorOf(QApplication::focusWidget())) << mode;
        EXPECT_EQ(incomes.activeCol(), 4) << mode;
        EXPECT_EQ(incomes.activeRow(), 1) << mode;
        // The jump has been used, so a later visit to the income grid is not sent to its last
        // cell.
        EXPECT_FALSE(screen.BackTabToLastCell) << mode;
        keyIn(incomes, 1, 1, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(counts.isAncestorOf(QApplication::focusWidget())) << mode;
        EXPECT_EQ(counts.activeCol(), 1);
        EXPECT_EQ(counts.activeRow(), 20);
        keyIn(counts, mode == WorkMode::New ? 2 : 1, 1, Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift+Tab would go to cmdErrALL if it were enabled; here it is not, and cmdCancel takes
        // the focus.
        EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("cmdCancel")) << mode;
        // Ctrl+Shift+Tab leaves the grid to its own moves.
        keyIn(incomes, 1, 1, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_FALSE(counts.isAncestorOf(QApplication::focusWidget())) << mode;
    }
}

TEST_F(InsurerScreenTest, ACellsTipIsItsItemCode) {
    start();
    frmHokenshaHyo& screen = open(WorkMode::Modify, fullLine());
    struct Case {
        int grid, col, row;
        const char* tip;  // nullptr: none shown
    };
    // The last two cases carry no item code: column 0 is a heading, and (3, 15) is the
    // not-applicable cell, whose place in the code twin is empty.
    const Case cases[] = {{1, 2, 5, "I05"}, {1, 3, 16, "T16"},  {0, 3, 1, "H03"},
                          {2, 4, 1, "H07"}, {1, 0, 5, nullptr}, {1, 3, 15, nullptr}};
    for (const Case& c : cases) {
        const auto tip = screen.ssHokensha(c.grid).tipFor(c.col, c.row);
        ASSERT_EQ(tip.has_value(), c.tip != nullptr) << c.grid << "," << c.col << "," << c.row;
        if (tip) {
            EXPECT_EQ(tip->text, u(c.tip));
        }
    }
}

TEST_F(InsurerScreenTest, AScreenTakenDownWhileAGridHasTheFocusReceivesNoEvent) {
    start();
    for (int index : {1, 2}) {
        frmHokenshaHyo& screen = open(WorkMode::Modify, fullLine());
        screen.activateWindow();
        screen.ssHokensha(index).setActiveCell(1, 1);
        screen.ssHokensha(index).setFocus();
        screen.CloseConfirmed = true;
        // Destroying the screen here takes the focus from a living grid, the moment at which
        // lostFocus could reach a half-destroyed screen. The reference screen is dead after this
        // line. The test has no value to compare; it passes by getting through both rounds.
        screen_.reset();
    }
    SUCCEED();
}

}  // namespace
}  // namespace ostrand::insurer::test
