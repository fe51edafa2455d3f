// Error cells of the entry grids on three grids of 3 columns and 2 rows,
// and the screen control lock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <cstring>
#include <memory>

#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"
#include "ui/ControlLock.h"
#include "ui/ErrorCells.h"

namespace ostrand::ui {
namespace {

constexpr grid::Bgr W = grid::colors::White;
constexpr grid::Bgr E = ErrorCellColor;
constexpr grid::Bgr V = WarningCellColor;
constexpr grid::Bgr R = RelatedCellColor;

// A message row: enable flags, severity digits, check level, item codes.
ErrMsgRec message(const char* enable, const char* severity, const char* level,
                  std::vector<std::string> codes) {
    ErrMsgRec rec{};
    std::strcpy(rec.head.enableFlags, enable);
    std::strcpy(rec.head.severity, severity);
    std::strcpy(rec.head.checkLevel, level);
    rec.head.itemCodeCount = static_cast<int32_t>(codes.size());
    for (std::size_t j = 0; j < codes.size(); ++j) std::strcpy(rec.itemCodes[j], codes[j].c_str());
    return rec;
}

class ErrorCellsTest : public ::testing::Test {
  protected:
    ErrorCellsTest() {
        resetState();
        state().CurrentChosahyoKbn = "2";
        // Item codes: grid g, column c, row r holds "X<g><c><r>", except
        // that "SAME" stands in grid 0 (1,1) and grid 2 (3,2).
        for (int g = 0; g < 3; ++g) {
            for (auto* family : {&entry_, &counts_, &items_})
                family->push_back(std::make_unique<grid::GridControl>(nullptr, 3, 2));
            for (int c = 1; c <= 3; ++c)
                for (int r = 1; r <= 2; ++r)
                    items_[g]->setText(c, r, QString("X%1%2%3").arg(g).arg(c).arg(r));
        }
        items_[0]->setText(1, 1, "SAME");
        items_[2]->setText(3, 2, "SAME");
        for (std::size_t g = 0; g < 3; ++g) {
            grids_.entry.push_back(entry_[g].get());
            grids_.counts.push_back(counts_[g].get());
            grids_.items.push_back(items_[g].get());
        }
    }

    void setTable(std::vector<ErrMsgRec> rows) {
        table_.rows = std::move(rows);
        table_.count = static_cast<int32_t>(table_.rows.size());
    }
    grid::Bgr color(int g, int c, int r) const { return entry_[g]->backColor(c, r); }
    std::array<int32_t, 6> jump() const { return state().ErrJumpTarget; }

    std::vector<std::unique_ptr<grid::GridControl>> entry_, counts_, items_;
    ErrorGrids grids_;
    ChkErrMsgTable table_;
    std::string missing_;
};

TEST_F(ErrorCellsTest, OneMessageColoursItsCellsAndRecordsTheFirstEvenInGridZero) {
    setTable({message("11", "12", "1", {"SAME", "X121"}), message("11", "21", "2", {"X011"})});
    // User type 1 reads the first characters: an error.
    ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_));
    EXPECT_EQ(color(0, 1, 1), E);
    EXPECT_EQ(color(2, 3, 2), E);
    EXPECT_EQ(color(1, 2, 1), E);
    EXPECT_EQ(color(1, 1, 1), W);
    EXPECT_EQ(jump(), (std::array<int32_t, 6>{0, 1, 1, 0, 0, 0}));
    // User type 2: a warning, and the previous colours reset.
    entry_[1]->setBackColor(grid::CellRange::cell(3, 1), 0x123456);
    ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::One, 0, 2, grids_, missing_, table_));
    EXPECT_EQ(color(0, 1, 1), V);
    EXPECT_EQ(color(1, 3, 1), W);
    for (auto& g : entry_) EXPECT_TRUE(g->reDraw());

    // No item codes: nothing coloured, no target.
    setTable({message("11", "11", "1", {})});
    ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_));
    EXPECT_EQ(color(0, 1, 1), W);
    EXPECT_EQ(jump(), (std::array<int32_t, 6>{}));

    // A code that no cell holds.
    setTable({message("11", "11", "1", {"X021", "NONE"})});
    EXPECT_FALSE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_));
    EXPECT_EQ(missing_, "NONE");
    for (auto& g : entry_) EXPECT_TRUE(g->reDraw());
}

TEST_F(ErrorCellsTest, TheMemberMarkingMovesOutsideGridZeroAndClampsTheCount) {
    struct Case {
        std::vector<std::string> codes;
        std::array<int32_t, 6> target;
    };
    const Case cases[] = {
        {{"X021", "X121", "X212"}, {1, 2, 1, 0, 0, 0}},  // the first outside grid 0
        {{"X021", "X032"}, {0, 3, 2, 0, 0, 0}},          // else the last of grid 0
        {{"SAME"}, {2, 3, 2, 0, 0, 0}},                  // one code in both
    };
    for (const Case& c : cases) {
        setTable({message("11", "11", "1", c.codes)});
        ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_,
                                   RowMarking::FirstOutsideKeyGrid));
        EXPECT_EQ(jump(), c.target) << c.codes.front();
    }
    // A count beyond the slots reads the slots only; the shared rule refuses it.
    ErrMsgRec wide = message("11", "11", "1", {"X021"});
    wide.head.itemCodeCount = kErrMsgItemSlots + 5;
    for (int j = 1; j < kErrMsgItemSlots; ++j) std::strcpy(wide.itemCodes[j], "X121");
    setTable({wide});
    EXPECT_TRUE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_,
                               RowMarking::FirstOutsideKeyGrid));
    EXPECT_EQ(color(1, 2, 1), E);
    EXPECT_FALSE(tz_GetSsItemNo(MarkedMessages::One, 0, 1, grids_, missing_, table_));
}

TEST_F(ErrorCellsTest, AllMessagesColourCountAndMarkTheMostNamedCells) {
    setTable({
        message("1", "2", "2", {"X021", "X222"}),  // warning first, then an error below
        message("1", "1", "1", {"X021", "X111"}), message("1", "2", "2", {"X111", "X021", "X222"}),
        message("1", "1", "1", {"X222"}),
        message("0", "1", "1", {"X001"}),  // not enabled for the user type
        message("1", "1", "0", {"X001"}),  // not fired
        message("1", "1", "", {"X001"}),   // not fired either
        message("1", "", "1", {"X001"}),   // no severity digit
    });
    ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::All, 0, 1, grids_, missing_, table_));
    // X021 and X222 are named three times: related; X111 twice: error.
    EXPECT_EQ(color(0, 2, 1), R);
    EXPECT_EQ(color(2, 2, 2), R);
    EXPECT_EQ(color(1, 1, 1), E);
    EXPECT_EQ(color(0, 1, 2), W);
    EXPECT_EQ(counts_[0]->text(2, 1), "3");
    EXPECT_EQ(counts_[1]->text(1, 1), "2");
    EXPECT_EQ(counts_[0]->text(1, 2), "");
    EXPECT_EQ(jump(), (std::array<int32_t, 6>{0, 0, 0, 0, 2, 1}));
    int32_t count = 0;
    ASSERT_TRUE(tz_GetErrCnt(grids_.entry, count));
    EXPECT_EQ(count, 3);

    // Each cell named once: no related colour.
    setTable({message("1", "1", "1", {"X021"}), message("1", "2", "2", {"X122"})});
    ASSERT_TRUE(tz_GetSsItemNo(MarkedMessages::All, 0, 1, grids_, missing_, table_));
    EXPECT_EQ(color(0, 2, 1), E);
    EXPECT_EQ(color(1, 2, 2), V);
    EXPECT_EQ(counts_[0]->text(2, 1), "1");
    EXPECT_EQ(color(2, 2, 2), W);  // reset
    EXPECT_EQ(counts_[2]->text(2, 2), "");
    EXPECT_EQ(jump()[5], 0);
}

TEST_F(ErrorCellsTest, AResetRestoresTheInputCellsOfTheFormKindOnly) {
    // Six grids of 10 columns and 17 rows, every cell an error before the
    // reset.
    std::vector<std::unique_ptr<grid::GridControl>> owned;
    ErrorGrids six;
    for (int g = 0; g < 6; ++g)
        for (auto* family : {&six.entry, &six.counts, &six.items}) {
            owned.push_back(std::make_unique<grid::GridControl>(nullptr, 10, 17));
            family->push_back(owned.back().get());
        }
    constexpr grid::Bgr F = grid::colors::ButtonFace;
    struct Cell {
        const char* kind;
        int grid, col, row;
        grid::Bgr after;
    };
    const Cell cells[] = {
        // Household grid 5: column 1 and the last row keep their colour.
        {"2", 5, 2, 1, F},
        {"2", 5, 2, 16, F},
        {"2", 5, 3, 1, W},
        {"2", 5, 10, 16, W},
        {"2", 5, 1, 1, E},
        {"2", 5, 5, 17, E},
        {"2", 0, 1, 1, W},
        {"2", 0, 10, 17, W},
        // Insurer grids 1 and 2: column 3 row 15 of grid 1 keeps its colour.
        {"1", 1, 1, 17, W},
        {"1", 1, 2, 16, W},
        {"1", 1, 2, 17, E},
        {"1", 1, 3, 14, W},
        {"1", 1, 3, 15, E},
        {"1", 1, 3, 16, W},
        {"1", 1, 4, 1, E},
        {"1", 2, 3, 17, W},
        {"1", 2, 4, 1, E},
        {"1", 2, 10, 5, W},
        {"1", 0, 5, 5, W},
        // Member grid 5: the last column below the first row keeps its colour.
        {"3", 5, 3, 1, W},
        {"3", 5, 10, 1, W},
        {"3", 5, 10, 2, E},
        {"3", 5, 9, 17, W},
        {"3", 5, 2, 5, E},
        {"3", 4, 1, 1, W},
    };
    for (const Cell& c : cells) {
        state().CurrentChosahyoKbn = c.kind;
        for (grid::GridControl* g : six.entry) g->setBackColor(g->allCells(), E);
        EXPECT_TRUE(tz_GetSsItemNo(MarkedMessages::All, 0, 1, six, missing_, ChkErrMsgTable{}));
        EXPECT_EQ(six.entry[static_cast<std::size_t>(c.grid)]->backColor(c.col, c.row), c.after)
            << c.kind << " grid " << c.grid << " (" << c.col << ", " << c.row << ")";
    }
}

TEST_F(ErrorCellsTest, ControlLockLeavesTheErrorFrameAndGridsAlone) {
    QWidget screen;
    auto* frame = new QGroupBox(&screen);
    auto* errFrame = new QGroupBox(&screen);
    errFrame->setObjectName("fraErr");
    auto* check = new QCheckBox(frame);
    auto* option = new QRadioButton(&screen);
    auto* gridInErr = new grid::GridControl(errFrame, 2, 2);
    auto* picInput = new QWidget(&screen);
    picInput->setObjectName("picInput");
    QPalette odd = check->palette();
    odd.setColor(QPalette::Window, Qt::red);
    check->setPalette(odd);

    ASSERT_TRUE(tz_CtlRock(false, screen));
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(option->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(errFrame->isEnabled());
    EXPECT_TRUE(gridInErr->isEnabled());
    EXPECT_EQ(check->palette().color(QPalette::Window), Qt::red);

    ASSERT_TRUE(tz_CtlRock(true, screen));
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{frame, check, option})
        EXPECT_TRUE(w->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{frame, check, picInput})
        EXPECT_EQ(w->palette().color(QPalette::Window), face);
}

}  // namespace
}  // namespace ostrand::ui
