// The error-list frame's parameters on a window of two small entry grids:
// a list that cannot be hidden, detail texts without placeholder
// replacement, the cursor rule of the read-only modes and a screen's own
// marking.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QWidget>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "SurveyRecords.h"
#include "WorkModePrinting.h"
#include "common/ErrorListFrame.h"
#include "grid/GridControl.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "testsupport/TempDir.h"

namespace ostrand::entry {
namespace {

// Clears the whole array before copying, so no earlier bytes stay behind a shorter value. At most
// N - 1 bytes are copied, which leaves the last one zero: a longer value is cut, and the field
// still ends as a C string.
template <std::size_t N>
void setField(char (&field)[N], const std::string& value) {
    std::memset(field, 0, N);
    std::memcpy(field, value.data(), std::min(N - 1, value.size()));
}

// A fired error row naming the cells with the codes, its detail in
// "detail.txt".
ErrMsgRec firedRow(const char* key, std::vector<std::string> codes) {
    ErrMsgRec rec{};
    setField(rec.head.ruleKey, key);
    setField(rec.head.enableFlags, "111111");
    setField(rec.head.severity, "111111");
    setField(rec.head.checkLevel, "1");
    setField(rec.head.message, key);
    setField(rec.head.detailFile, "detail.txt");
    // The count must match the codes copied below. The caller passes no more codes than
    // `itemCodes` has places, as the loop does not check.
    rec.head.itemCodeCount = static_cast<int32_t>(codes.size());
    for (std::size_t j = 0; j < codes.size(); ++j) setField(rec.itemCodes[j], codes[j]);
    return rec;
}

class ErrorListFrameTest : public ::testing::Test {
  protected:
    ErrorListFrameTest() {
        // The program state and the message box journal outlive a single test, so both are cleared
        // before the settings below are put in; a reset afterwards would drop them.
        resetState();
        msgbox::clearJournal();
        ProgramState& s = state();
        s.Settings.set("USER_TYPE", "1");
        s.Settings.set("ERR_MSG", folder_.str());
        s.Settings.set("VAL_IRYO_FUKA", "660000");
        s.CurrentChosahyoKbn = "1";
        // The temporary stream closes at the end of this statement, so the text is completely on
        // disk before a pick reads it.
        std::ofstream(folder_ / "detail.txt", std::ios::binary) << "@VAL_IRYO_FUKA@\r\n";
        // Two entry grids of 3 columns and 2 rows; grid g, column c, row r
        // carries the item code "X<g><c><r>".
        for (int g = 0; g < 2; ++g) {
            for (auto* family : {&grids_.entry, &grids_.counts, &grids_.items}) {
                owned_.push_back(std::make_unique<grid::GridControl>(&window_, 3, 2));
                family->push_back(owned_.back().get());
            }
            // Columns and rows count from 1, grids from 0: "X012" is grid 0, column 1, row 2, and
            // "X121" is grid 1, column 2, row 1. The fired row names one cell in each grid, so a
            // test can tell which of them was chosen.
            for (int c = 1; c <= 3; ++c)
                for (int r = 1; r <= 2; ++r)
                    grids_.items[g]->setText(c, r, QString("X%1%2%3").arg(g).arg(c).arg(r));
        }
        table_.rows = {firedRow("01", {"X012", "X121"})};
        table_.count = 1;
        status_ = new QLabel(&window_);
    }

    // Completes the parameters a test has chosen with those shared by all tests, overwriting these
    // four. The frame is given pointers into the fixture, and the reference returned holds only
    // until the test deletes `frame_`, which each loop pass does before building the next.
    ErrorListFrame& build(ErrorListParams params) {
        params.screenName = "frmTest";
        params.table = &table_;
        params.grids = grids_;
        params.statusLabel = status_;
        frame_ = new ErrorListFrame(window_, controls_, std::move(params));
        window_.show();
        return *frame_;
    }
    QString detail() const { return controls_.get<QLabel>("lblErrMsg2")->text(); }

    testsupport::TempDir folder_;
    QWidget window_;
    // Declared after `window_` and so destroyed before it: each grid takes itself off its parent,
    // and the window does not delete it a second time.
    std::vector<std::unique_ptr<grid::GridControl>> owned_;
    ui::ErrorGrids grids_;
    ChkErrMsgTable table_;
    QLabel* status_ = nullptr;
    ui::Controls controls_;
    ErrorListFrame* frame_ = nullptr;
};

TEST_F(ErrorListFrameTest, AListThatCannotBeHiddenShowsOnEveryFill) {
    for (bool hideable : {false, true}) {
        ErrorListParams params;
        params.hideable = hideable;
        ErrorListFrame& frame = build(std::move(params));
        // Hidden first, so that a list visible afterwards can only have been shown by the fill. A
        // hideable one stays hidden, yet its row is listed and the check status set all the same.
        controls_["fraErr"]->hide();
        ASSERT_TRUE(frame.fill(1));
        EXPECT_EQ(frame.isShown(), !hideable);
        EXPECT_EQ(frame.listedRows(), 1);
        EXPECT_EQ(rec::fieldAt(state().CurHeader, rec::header::kCheckStatus), "1");
        delete frame_;
    }
}

TEST_F(ErrorListFrameTest, PlaceholdersOfTheDetailTextAreReplacedOnlyWhenAsked) {
    for (bool replace : {true, false}) {
        ErrorListParams params;
        params.replacePlaceholders = replace;
        ErrorListFrame& frame = build(std::move(params));
        ASSERT_TRUE(frame.fill(1));
        frame.pick(2, 1);
        EXPECT_TRUE(msgbox::journal().empty());
        // Trimming drops the line end of the file. With replacement the setting 660000 appears
        // with its thousands separator; without it the placeholder stays as written.
        EXPECT_EQ(detail().trimmed(), replace ? "660,000" : "@VAL_IRYO_FUKA@");
        delete frame_;
    }
}

TEST_F(ErrorListFrameTest, APickMovesTheCursorByWorkModeRuleAndMarking) {
    struct Case {
        WorkMode mode;
        ReadOnlyPick readOnly;
        bool memberMarking;  // the member screen's own marking through the hook
        int enteredGrid;     // -1: no cell entered
        int activeRow;       // of the entered grid afterwards
    };
    // The fired row names X012 before X121. Modify therefore enters grid 0 at row 2, while the
    // marking that passes over the key grid leads to grid 1, row 1. In the Inquiry case the row is
    // not checked, as no cell is entered.
    const Case cases[] = {
        {WorkMode::Modify, ReadOnlyPick::KeepCursor, false, 0, 2},  // the first cell found
        {WorkMode::New, ReadOnlyPick::KeepCursor, true, 1, 1},      // outside the key grid
        {WorkMode::Inquiry, ReadOnlyPick::KeepCursor, false, -1, 0},
        {WorkMode::Delete, ReadOnlyPick::RevealCell, true, 1, -1},  // scrolled to, not made active
    };
    for (const Case& c : cases) {
        state().CurrentSagyoKbn = static_cast<int32_t>(c.mode);
        ErrorListParams params;
        params.readOnlyPick = c.readOnly;
        if (c.memberMarking)
            params.markRow = [this](int32_t row, std::string& missing) {
                return ui::tz_GetSsItemNo(ui::MarkedMessages::One, row, 1, grids_, missing, table_,
                                          ui::RowMarking::FirstOutsideKeyGrid);
            };
        ErrorListFrame& frame = build(std::move(params));
        // No cell has column 0 or row 0, so every case starts without a current cell and an active
        // row found later comes from the pick.
        for (grid::GridControl* g : grids_.entry) g->setActiveCell(0, 0);
        // Both spies listen before the fill, so the counts also prove that filling alone emits
        // neither signal.
        QSignalSpy picking(&frame, &ErrorListFrame::picking);
        QSignalSpy entering(&frame, &ErrorListFrame::enteringCell);
        ASSERT_TRUE(frame.fill(1));
        frame.pick(2, 1);
        EXPECT_EQ(picking.count(), 1) << c.mode;
        // Asserted, not just expected, because the first emission is read next and must exist.
        ASSERT_EQ(entering.count(), c.enteredGrid < 0 ? 0 : 1) << c.mode;
        if (c.enteredGrid >= 0) {
            EXPECT_EQ(entering.front().front().toInt(), c.enteredGrid) << c.mode;
            EXPECT_EQ(grids_.entry[static_cast<std::size_t>(c.enteredGrid)]->activeRow(),
                      c.activeRow)
                << c.mode;
        }
        // X012 is coloured in every case, even where the cursor goes to the other grid or stays
        // where it was.
        EXPECT_EQ(grids_.entry[0]->backColor(1, 2), ui::ErrorCellColor) << c.mode;
        EXPECT_EQ(state().ErrJumpTarget[0], 99) << c.mode;
        delete frame_;
    }
}

}  // namespace
}  // namespace ostrand::entry
