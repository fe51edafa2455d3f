// The member screen's cell events: normalisation by mode, ages, the Tab and
// Enter chains, the jump into the household table, re-locking, the removal
// of a household row and the item-code tips.
#include <QPushButton>
#include <QTest>
#include <string>

#include "MemberScreenFixture.h"
#include "common/ErrorListFrame.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/ProgramState.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The cursor leaves a cell of a grid for another one of it.
void leave(grid::GridControl& g, int col, int row, int newCol, int newRow) {
    bool cancel = false;
    Q_EMIT g.leaveCell(col, row, newCol, newRow, &cancel);
}

bool key(grid::GridControl& g, int keyCode, int shift) {
    bool swallow = false;
    Q_EMIT g.keyDown(keyCode, shift, &swallow);
    return swallow;
}

TEST_F(MemberScreenTest, LeavingACellNormalisesItByMode) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& modify = open(WorkMode::Modify);
    grid::GridControl& block = modify.ssKumi(1);
    block.setText(1, 1, u("1234567"));
    leave(block, 1, 1, 2, 1);
    EXPECT_EQ(block.text(1, 1), u("1,234,567"));
    leave(block, 2, 1, 1, 1);  // entering it again shows the digits
    EXPECT_EQ(block.text(1, 1), u("1234567"));
    grid::GridControl& table = modify.ssKumi(5);
    table.setText(6, 2, u("5"));
    leave(table, 6, 2, 7, 2);
    EXPECT_EQ(table.text(6, 2), u("05"));
    modify.ssKumi(0).setText(4, 1, u("123"));
    leave(modify.ssKumi(0), 4, 1, 3, 1);
    EXPECT_EQ(modify.ssKumi(0).text(4, 1), u("00123"));

    frmKumiHyo& fresh = open(WorkMode::New);
    fresh.ssKumi(0).setText(4, 1, u("7"));
    leave(fresh.ssKumi(0), 4, 1, 3, 1);
    EXPECT_EQ(fresh.ssKumi(0).text(4, 1), u("00007"));
}

TEST_F(MemberScreenTest, AgesFollowEraYearAndMonthInEachMode) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify}) {
        readIntoMemory(sampleMembers("ki_findings.txt")[0]);
        frmKumiHyo& screen = open(mode);
        grid::GridControl& table = screen.ssKumi(5);
        const int heisei =
            table.comboCount(5, 2) - (mode == WorkMode::New ? 2 : 3);  // era 4 of 3, 4, 5
        table.setComboIndex(5, 2, heisei);
        table.setText(6, 2, u("2"));
        table.setText(7, 2, u("3"));
        leave(table, 7, 2, 8, 2);
        EXPECT_EQ(table.text(8, 2), u("36")) << mode;  // born 1990-03, counted to 2026-09-30
        table.setText(7, 2, u("13"));
        leave(table, 7, 2, 8, 2);
        EXPECT_EQ(table.text(8, 2), u("?")) << mode;
        table.setComboIndex(5, 2, -1);
        table.setText(6, 2, QString());
        table.setText(7, 2, QString());
        leave(table, 7, 2, 8, 2);
        EXPECT_EQ(table.text(8, 2), QString()) << mode;
    }
}

TEST_F(MemberScreenTest, TabAndEnterWalkTheGridsAndShiftTabWalksBack) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    screen.ssKumi(0).setActiveCell(4, 1);
    EXPECT_TRUE(key(screen.ssKumi(0), grid::keys::Tab, 0));
    EXPECT_EQ(screen.ssKumi(1).activeCol(), 1);
    screen.ssKumi(2).setActiveCell(3, 1);
    EXPECT_TRUE(key(screen.ssKumi(2), grid::keys::Return, 0));
    EXPECT_EQ(screen.ssKumi(3).activeCol(), 1);
    screen.ssKumi(4).setActiveCell(3, 1);
    EXPECT_TRUE(key(screen.ssKumi(4), grid::keys::Tab, 0));
    EXPECT_EQ(screen.ssKumi(5).activeCol(), 3);
    EXPECT_EQ(screen.ssKumi(5).activeRow(), 1);
    // Not the last cell: the grid moves by itself.
    screen.ssKumi(5).setActiveCell(4, 1);
    EXPECT_FALSE(key(screen.ssKumi(5), grid::keys::Tab, 0));
    // An empty table ends at the insured flag, then the check button.
    screen.ssKumi(5).setActiveCell(9, 1);
    EXPECT_TRUE(key(screen.ssKumi(5), grid::keys::Tab, 0));
    EXPECT_TRUE(find<QPushButton>("cmdChk")->hasFocus() || QApplication::focusWidget() == nullptr);
    // Back: from the table's first cell to the last of block 4, and from
    // the extraction number to the back button (no finding listed yet).
    screen.ssKumi(5).setActiveCell(3, 1);
    EXPECT_TRUE(key(screen.ssKumi(5), grid::keys::Tab, grid::keys::ShiftMask));
    EXPECT_EQ(screen.ssKumi(4).activeCol(), 3);
    screen.ssKumi(0).setActiveCell(4, 1);
    EXPECT_TRUE(key(screen.ssKumi(0), grid::keys::Tab, grid::keys::ShiftMask));
}

TEST_F(MemberScreenTest, ModifyModeEndsTheTableAtTheFirstEmptyRow) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    grid::GridControl& table = screen.ssKumi(5);
    table.setActiveCell(7, 3);  // entries in rows 2 and 3
    EXPECT_FALSE(key(table, grid::keys::Tab, 0));
    table.setActiveCell(7, 4);
    EXPECT_TRUE(key(table, grid::keys::Tab, 0));
    // After the check button, the table takes the cursor after its last row.
    screen.HouseholdTabJump = true;
    Q_EMIT table.gotFocus();
    EXPECT_EQ(table.activeCol(), 7);
    EXPECT_EQ(table.activeRow(), 4);
    EXPECT_FALSE(screen.HouseholdTabJump);
}

TEST_F(MemberScreenTest, DeleteAndChangesLockTheRowsAgain) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    grid::GridControl& table = screen.ssKumi(5);
    EXPECT_FALSE(table.isLocked(3, 4));
    EXPECT_TRUE(table.isLocked(3, 5));
    table.setComboIndex(4, 4, 0);
    Q_EMIT table.changed(4, 4);
    EXPECT_FALSE(table.isLocked(3, 5));
    table.setComboIndex(4, 4, -1);
    Q_EMIT table.keyUp(grid::keys::Delete, 0);
    EXPECT_TRUE(table.isLocked(3, 5));
}

TEST_F(MemberScreenTest, RemovingARowClosesTheRowsUpAndChecks) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    grid::GridControl& table = screen.ssKumi(5);
    const QString second = table.text(3, 3);
    const int32_t seq = state().HistorySeq;
    Q_EMIT table.buttonClicked(1, 4);  // an empty row: nothing
    EXPECT_EQ(state().HistorySeq, seq);
    Q_EMIT table.buttonClicked(1, 2);
    EXPECT_EQ(table.text(3, 2), second);
    EXPECT_EQ(table.text(3, 3), QString());
    EXPECT_EQ(state().HistorySeq, seq + 1);
    EXPECT_EQ(state().CurKumi.substr(143, 2), "02");
    EXPECT_TRUE(table.isLocked(1, 3));  // no removal on the emptied row
}

TEST_F(MemberScreenTest, TipsNameTheCellsItem) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    struct Case {
        int grid, col, row;
        const char* tip;
    };
    const Case cases[] = {{5, 4, 4, "K52-3"}, {0, 4, 1, "K04"}, {5, 9, 1, "K54"}, {5, 1, 2, ""}};
    for (const Case& c : cases) {
        grid::TextTip tip;
        Q_EMIT screen.ssKumi(c.grid).textTipRequested(c.col, c.row, &tip);
        EXPECT_EQ(tip.text, u(c.tip));
        EXPECT_EQ(tip.show, *c.tip != '\0');
    }
}

}  // namespace
}  // namespace ostrand::member::test

namespace ostrand::member::test {
namespace {

TEST_F(MemberScreenTest, AScreenTakenDownWhileAGridHasTheFocusReceivesNoEvent) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    for (int index : {1, 5}) {
        frmKumiHyo& screen = open(WorkMode::Modify);
        screen.activateWindow();
        screen.ssKumi(index).setActiveCell(index == 1 ? 2 : 6, index == 1 ? 1 : 2);
        screen.ssKumi(index).setFocus();
        screen.CloseConfirmed = true;
        screen_.reset();
    }
    SUCCEED();
}

TEST_F(MemberScreenTest, APickedFindingsCellIsPreparedForEditing) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    // Row 1 names the premiums of block 1: the cell moved to shows its digits.
    Q_EMIT screen.errorList().list().clicked(2, 1);
    grid::GridControl& block = screen.ssKumi(1);
    EXPECT_EQ(block.activeCol(), 1);
    EXPECT_EQ(block.text(1, 1), QString::fromUtf8("480000"));
}

}  // namespace
}  // namespace ostrand::member::test
