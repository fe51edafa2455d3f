// Boxes and combo cells filled with code names, on a started installation.
#include <QComboBox>
#include <QListWidget>

#include "StateFixture.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ui/CodeBoxes.h"
#include "ui/ComboCells.h"

namespace ostrand::test {
namespace {

class CodeWidgetsTest : public StateTest {
  protected:
    void SetUp() override { ASSERT_EQ(startOn(), StartupOutcome::Ready); }

    static QStringList items(const QComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }
};

TEST_F(CodeWidgetsTest, BoxesListTheEntriesOrStayClearedOrUntouched) {
    // The same combo box is used to the end, so each check also depends on what the call before it
    // left there: two entries stay after an empty table name and go after an unknown one.
    QComboBox combo;
    QListWidget list;
    std::string failed;
    int32_t rtn = 0;
    // The code "13" does not limit the list to its own entry: 神奈川, which has code 14, is listed
    // too.
    ASSERT_TRUE(ui::tz_SetObject(kCodeTableName, "todoufuken_cd", "13", 1, combo, failed, rtn));
    EXPECT_EQ(items(combo), (QStringList{"東京", "神奈川"}));
    ASSERT_TRUE(ui::tz_SetObject(kCalendarTableName, " ", " ", 1, list, failed, rtn));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "5 令和");

    // No table name: untouched. An unknown table or code: cleared.
    EXPECT_FALSE(ui::tz_SetObject("", "", "", 1, combo, failed, rtn));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_FALSE(ui::tz_SetObject("other", "", "x", 1, combo, failed, rtn));
    EXPECT_EQ(combo.count(), 0);
    // The insurer list does use the code: it takes the insurers of prefecture 13 and shows the
    // number without it, 101 for the key 13101.
    ASSERT_TRUE(ui::tz_SetObject(kInsurerTableName, "", "13", 1, combo, failed, rtn));
    EXPECT_EQ(items(combo), (QStringList{"101 千代田区"}));
    // A code that is not found names the failing lookup and also removes the insurer entry just
    // listed.
    EXPECT_FALSE(ui::tz_SetObject(kCodeTableName, "todoufuken_cd", "99", 1, combo, failed, rtn));
    EXPECT_EQ(failed, "vn_BNT_TxtCodeInfoChg");
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(CodeWidgetsTest, ComboCellsOfAColumnAndTheirOutOfRangeEntry) {
    // Three columns by four rows; cells are addressed with the column first, counted from 1.
    grid::GridControl grid(nullptr, 3, 4);
    std::string failed;
    int32_t rtn = 0;
    ASSERT_TRUE(ui::tz_SetSsObject(kCodeTableName, "todoufuken_cd", "13", 1, grid, 2, 2, false,
                                   failed, rtn));
    // The call names column 2 and row 2, so the combo cells run from there to the last row, and
    // row 1 keeps its plain cell.
    EXPECT_EQ(grid.kind(2, 1), grid::CellKind::Edit);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(grid.kind(2, row), grid::CellKind::Combo);
        EXPECT_EQ(grid.format(2, row).items, (QStringList{"", "東京", "神奈川"}));
        EXPECT_FALSE(grid.format(2, row).editable);
    }
    EXPECT_EQ(grid.kind(3, 2), grid::CellKind::Edit);
    // The call must leave the grid drawing again and with multiple blocks switched off.
    EXPECT_TRUE(grid.reDraw());
    EXPECT_FALSE(grid.allowMultiBlocks());

    // The extra entry goes to the end of the lists that the combo cells already have.
    ui::tz_SetSsComboCell(grid, 1, 1, true, false, true, true);
    EXPECT_EQ(grid.format(2, 4).items.last(), "0(範囲外)");
    EXPECT_EQ(grid.format(2, 4).vAlign, grid::VAlign::Bottom);
    EXPECT_TRUE(grid.format(2, 3).autoSearch);
    // Row 1 is no combo cell, so it gets no entry either.
    EXPECT_EQ(grid.comboCount(2, 1), 0);

    // The insurer table serves no combo cells: the grid stays as it was.
    EXPECT_FALSE(ui::tz_SetSsObject(kInsurerTableName, "", "13", 1, grid, 3, 1, true, failed, rtn));
    EXPECT_EQ(grid.kind(3, 1), grid::CellKind::Edit);
}

TEST_F(CodeWidgetsTest, ComboSettingsReachEverySelectedBlock) {
    grid::GridControl grid(nullptr, 4, 3);
    // Multiple blocks must be allowed first, so that both selections below stand at the same time.
    grid.setAllowMultiBlocks(true);
    grid.selectBlock({1, 1, 1, 1});
    // Columns 3 to 4 and rows 2 to 3, given as first column, first row, last column, last row.
    grid.selectBlock({3, 2, 4, 3});
    std::string failed;
    int32_t rtn = 0;
    // The call names column 2 and row 1, but the selected blocks take precedence: cell 2,1 stays
    // as it was.
    ASSERT_TRUE(ui::tz_SetSsObject(kCalendarTableName, "", "", 1, grid, 2, 1, true, failed, rtn));
    // Besides cells inside both blocks, the list tries the named cell 2,1 and cell 3,1, which lies
    // just above the second block.
    for (const auto& [col, row, combo] :
         {std::tuple{1, 1, true}, {2, 1, false}, {3, 2, true}, {4, 3, true}, {3, 1, false}})
        EXPECT_EQ(grid.kind(col, row) == grid::CellKind::Combo, combo) << col << "," << row;
    EXPECT_EQ(grid.format(4, 3).items, (QStringList{"4 平成", "5 令和"}));
    // The selection is gone afterwards, so a later call does not reach the same blocks again by
    // accident.
    EXPECT_FALSE(grid.isBlockSelected());
}

}  // namespace
}  // namespace ostrand::test
