// The household screen's grids: the code lists of every combo column, the
// rows the persons grid leaves open, and the number cells, locks and sums
// of a new form, also for the next household entered on the same screen.
#include <algorithm>
#include <optional>

#include "HouseholdScreenFixture.h"
#include "SetaiGridLayout.h"
#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"

namespace ostrand::household::test {
namespace {

// Each test starts the program on the demo data through the fixture's start(), which must come
// before open(), then opens the form in a work mode and reads the result back from the grids.
// ssSetai(0) to ssSetai(5) give the grids; cells are addressed column first, both counted from 1,
// while combo items count from 0. Expected texts are UTF-8 literals that pass through u() to
// compare with a cell's QString. Where start() is given a VAL entry, it sets the insurer's group
// that the form then shows.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Item count, first item and last item together pin down each list. The modes other than New carry
// one more item at the end for codes out of range: grid 1 column 2 has 5 items on a new form and 6
// in Modify.
TEST_F(HouseholdScreenTest, ComboColumnsListTheirCodesShortenedPerRow) {
    start();
    struct Case {
        WorkMode mode;
        int grid, col, row;
        int count;
        const char* first;
        const char* last;
    };
    // The row matters as well as the column: in grid 5, column 3 ends at code 4 in row 1 but at 3
    // in row 2. A leading empty item is counted too, so codes 1 to 5 in grid 1 column 10 make 6.
    const Case cases[] = {
        {WorkMode::New, 1, 2, 1, 5, "1 A群", "5 E群"},
        {WorkMode::New, 1, 4, 1, 2, "1 擬制世帯", "2 擬制世帯でない"},
        {WorkMode::New, 1, 10, 1, 6, "", "5 無職"},  // may stay empty
        {WorkMode::New, 1, 17, 1, 4, "", "3 資格証明書"},
        {WorkMode::New, 1, 18, 1, 9, "", "8 その他"},
        {WorkMode::New, 5, 3, 1, 4, "1 一般被保険者", "4 擬制世帯主"},
        {WorkMode::New, 5, 3, 2, 3, "1 一般被保険者", "3 退職被扶養者"},
        {WorkMode::New, 5, 4, 1, 1, "0 世帯主", "0 世帯主"},
        {WorkMode::New, 5, 4, 13, 4, "1 配偶者", "4 その他"},
        {WorkMode::New, 5, 5, 7, 2, "1 男", "2 女"},
        {WorkMode::New, 5, 6, 1, 5, "1 明治", "5 令和"},
        {WorkMode::New, 5, 6, 2, 3, "3 昭和", "5 令和"},
        {WorkMode::New, 5, 10, 1, 4, "1 所得あり", "4 所得あり（推計）"},
        {WorkMode::New, 5, 11, 13, 12, "", "11 その他の所得"},
        {WorkMode::Modify, 1, 2, 1, 6, "1 A群", "9(範囲外)"},
        {WorkMode::Modify, 1, 10, 1, 7, "", "9(範囲外)"},
        {WorkMode::Modify, 5, 3, 2, 4, "1 一般被保険者", "9(範囲外)"},
        {WorkMode::Modify, 5, 4, 1, 2, "0 世帯主", "9(範囲外)"},
        {WorkMode::Modify, 5, 4, 13, 5, "1 配偶者", "9(範囲外)"},
        {WorkMode::Delete, 5, 6, 2, 4, "3 昭和", "9(範囲外)"},
        {WorkMode::Inquiry, 5, 11, 5, 13, "", "99(範囲外)"},
    };
    // Empty at first, so the first case opens a screen. Later cases reuse it while the mode stays
    // the same, which is why the table is grouped by mode.
    std::optional<WorkMode> shownMode;
    for (const Case& c : cases) {
        if (c.mode != shownMode) {
            ASSERT_TRUE(open(c.mode).firstDisplayOk()) << lastMessage();
            shownMode = c.mode;
        }
        const grid::GridControl& g = screen_->ssSetai(c.grid);
        const QString where = QStringLiteral("mode %1 grid %2 (%3,%4)")
                                  .arg(static_cast<int>(c.mode))
                                  .arg(c.grid)
                                  .arg(c.col)
                                  .arg(c.row);
        EXPECT_EQ(g.kind(c.col, c.row), grid::CellKind::Combo) << where.toStdString();
        // Stops the test on a wrong count, because count - 1 is the index of the last item read
        // below.
        ASSERT_EQ(g.comboCount(c.col, c.row), c.count) << where.toStdString();
        EXPECT_EQ(g.comboItem(c.col, c.row, 0), u(c.first)) << where.toStdString();
        EXPECT_EQ(g.comboItem(c.col, c.row, c.count - 1), u(c.last)) << where.toStdString();
    }
}

TEST_F(HouseholdScreenTest, AMissingCodeKindStopsTheOpeningNamingTheColumn) {
    std::vector<std::string> codes = demoCodeLines();
    // The commas on both sides make the kind match as a whole field, so a longer name containing
    // it is kept.
    std::erase_if(codes, [](const std::string& line) {
        return line.find(",s_zoku_kbn,0,") != std::string::npos;
    });
    start({}, &codes);
    EXPECT_FALSE(open(WorkMode::New).firstDisplayOk());
    const auto& boxes = msgbox::journal();
    // Guards the size() - 2 below, which would wrap round with fewer than two boxes.
    ASSERT_GE(boxes.size(), 2u);
    // Two messages end the journal: first the one naming the column, then the one naming the
    // opening step that failed.
    EXPECT_EQ(platform::cp932ToUtf8(boxes[boxes.size() - 2].text).value_or(""),
              "B0010:世帯主との続柄/vn_BNT_TxtCodeInfoChg/");
    EXPECT_EQ(lastMessage(), "B0080:調査票画面表示/frmSetai.form_Load/フォーム初期処理");
    // The columns after it keep their designed form.
    EXPECT_EQ(screen_->ssSetai(5).comboCount(5, 1), 0);
}

// Character n of the mask is row n, '1' meaning locked. An entry in row 3 opens rows 1 to 4, hence
// "0000111111111"; with no entry only row 1 is open.
TEST_F(HouseholdScreenTest, PersonRowsOpenUpToTheRowAfterTheLastPerson) {
    start();
    struct Case {
        const char* what;
        WorkMode mode;
        int col, row;  // the one cell written (row 0: none)
        // Locks of column 3, rows 1 to 13.
        const char* locked;
    };
    const Case cases[] = {
        {"nobody", WorkMode::Modify, 0, 0, "0111111111111"},
        {"householder's pension", WorkMode::Modify, 17, 1, "0011111111111"},
        {"an age alone counts", WorkMode::Modify, 9, 3, "0000111111111"},
        {"row 12 opens all", WorkMode::Modify, 13, 12, "0000000000000"},
        {"new form, person 1", WorkMode::New, 17, 2, "0001111111111"},
    };
    for (const Case& c : cases) {
        frmSetai& screen = open(c.mode);
        grid::GridControl& g = screen.ssSetai(5);
        if (c.row > 0) {
            ASSERT_TRUE(g.setText(c.col, c.row, u("1"))) << c.what;
        }
        // The locks are read only after this call, since the cell above was filled by the program
        // and not typed.
        screen.ChkInput(5);
        std::string locked;
        for (int row = 1; row <= kPersonRows; ++row) locked += g.isLocked(3, row) ? '1' : '0';
        EXPECT_EQ(locked, c.locked) << c.what;
        EXPECT_TRUE(g.isLocked(9, 1)) << c.what;  // the age never opens
        EXPECT_TRUE(g.isLocked(12, kTotalRow)) << c.what;
        // Basic deduction and tax base are computed on a new form.
        EXPECT_EQ(g.isLocked(15, 1), c.mode == WorkMode::New) << c.what;
        EXPECT_EQ(g.isLocked(16, 1), c.mode == WorkMode::New) << c.what;
        EXPECT_FALSE(g.isLocked(2, 1)) << c.what;
    }
}

// Both rounds expect the same values, so nothing of the first household may disturb the second.
TEST_F(HouseholdScreenTest, NewFormRangesLocksAndSumsHoldForTheNextHousehold) {
    start({{"VAL", "VAL_HIHOKENSYA_KIBO", "5"}});
    frmSetai& screen = open(WorkMode::New);
    for (int household = 1; household <= 2; ++household) {
        // Sets the grids up again on the open screen, without a new open().
        if (household == 2) screen.CreateGrids(false);  // after a save
        const std::string what = "household " + std::to_string(household);
        grid::GridControl& hh = screen.ssSetai(1);
        EXPECT_EQ(hh.text(2, 1), u("5 E群")) << what;
        EXPECT_FALSE(hh.isLocked(1, 1)) << what;  // the ward number of group E
        EXPECT_EQ(screen.ssSetai(0).text(1, 1), u("13"));
        EXPECT_EQ(screen.ssSetai(0).text(2, 1), u("101"));
        struct Typed {
            int grid, col, row;
            const char* text;
            bool taken;
        };
        // The entries are typed in this order and add up to the sums checked below. The false ones
        // are either out of range, such as 1000000 where 999999 is still taken, or aimed at the
        // computed row 3 and column 5 of grid 2.
        const Typed typed[] = {
            {1, 11, 1, "1000000", false},
            {1, 11, 1, "999999", true},
            {1, 7, 1, "100", false},
            {5, 7, 1, "100", false},
            {5, 7, 1, "63", true},
            {5, 12, 1, "-999999999", true},
            {5, 12, 2, "-1000000000", false},
            {5, 13, 1, "100000000", false},
            {5, 14, 1, "-1", false},
            {2, 1, 1, "99999999999", true},
            {2, 1, 2, "1", true},
            {2, 2, 1, "5", true},
            {2, 1, 3, "1", false},
            {2, 5, 1, "1", false},
        };
        for (const Typed& t : typed)
            EXPECT_EQ(screen.ssSetai(t.grid).commitUserText(t.col, t.row, u(t.text)), t.taken)
                << what << " grid " << t.grid << " (" << t.col << "," << t.row << ") " << t.text;
        grid::GridControl& b = screen.ssSetai(2);
        EXPECT_EQ(b.text(1, 3), u("0")) << what;  // 100,000,000,000 is too long for its field
        EXPECT_EQ(b.text(5, 1), u("100,000,000,004")) << what;
        // Row 1 gives 99,999,999,999 + 5 = 100,000,000,004, and the 1 of row 2 makes
        // 100,000,000,005. This wider total is shown although the sum of column 1 alone no longer
        // fits.
        EXPECT_EQ(b.text(5, 3), u("100,000,000,005")) << what;
        EXPECT_EQ(screen.ssSetai(5).text(12, kTotalRow), u("-999,999,999")) << what;
        EXPECT_EQ(screen.ssSetai(5).text(2, 13), u("12")) << what;  // numbers stay
        // The empty record of a new form.
        const ProgramState& s = state();
        // Positions count from 0: prefecture 13 and municipality 101 as in grid 0, two blanks,
        // then the group 5 at position 7.
        EXPECT_EQ(s.CurSetai.substr(0, 8), "13101  5") << what;
        EXPECT_EQ(s.CurSetai.substr(57, 2), "00") << what;
        EXPECT_EQ(s.CurSetai.substr(932, 2), "00") << what;
        EXPECT_TRUE(s.HistoryEmpty) << what;
    }
}

// Group 9 has no item in the list, so the cell falls back to the last one.
TEST_F(HouseholdScreenTest, TheGroupCellShowsTheInsurersGroupOrTheLastItem) {
    for (const char* group : {"3", "9"}) {
        start({{"VAL", "VAL_HIHOKENSYA_KIBO", group}});
        frmSetai& screen = open(WorkMode::New);
        EXPECT_EQ(screen.ssSetai(1).text(2, 1), u(*group == '3' ? "3 C群" : "5 E群")) << group;
        // Group 9 shows the item of group E, yet this cell stays locked, unlike with a real 5: the
        // lock follows the setting, not the item shown.
        EXPECT_TRUE(screen.ssSetai(1).isLocked(1, 1)) << group;
        EXPECT_TRUE(screen.ssSetai(1).isLocked(2, 1)) << group;
    }
}

}  // namespace
}  // namespace ostrand::household::test
