// The household screen between the record in memory and its grids: a stored
// household shown and read back to the same bytes, codes outside the lists
// kept, values too wide for their fields refused at the cell, the new form's
// baseline, and one repaint per grid for a whole fill.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "HouseholdLines.h"
#include "HouseholdScreenFixture.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ui/ErrorCells.h"

namespace ostrand::household::test {
namespace {

namespace hh = rec::household;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class HouseholdRecordScreenTest : public HouseholdScreenTest {
  protected:
    // Sets the record first, since the opening fills the grids from it. A failed opening is only
    // reported here, and the test goes on with the screen returned.
    frmSetai& openStored(const std::string& line, WorkMode mode = WorkMode::Modify) {
        household::setCurrentHousehold(line);
        frmSetai& screen = open(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        return screen;
    }
};

// Goes from the record to the grids and back for none, one and thirteen persons. The grids show
// amounts with separators, such as 123,456 and -50,000, so SetData has to turn them back into the
// stored form for the bytes to match.
TEST_F(HouseholdRecordScreenTest, AStoredHouseholdRoundTripsToTheSameBytes) {
    start();
    for (int persons : {0, 1, 13}) {
        const std::string line = demoLine(persons);
        frmSetai& screen = openStored(line);
        EXPECT_EQ(screen.ssSetai(1).text(2, 1), u("3 C群")) << persons;
        EXPECT_EQ(screen.ssSetai(1).text(11, 1), u("123,456"));
        EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000007"));
        // With no persons the first row of the persons grid has nothing to compare, so its cells
        // are looked at only from one person on.
        if (persons > 0) {
            EXPECT_EQ(screen.ssSetai(5).text(6, 1), u("4 平成"));
            EXPECT_EQ(screen.ssSetai(5).text(12, 1), u("-50,000"));
            EXPECT_FALSE(screen.ssSetai(5).text(9, 1).isEmpty());  // the age
        }
        ASSERT_TRUE(screen.SetData()) << lastMessage();
        EXPECT_EQ(household::currentHouseholdLine(), line) << persons;
        EXPECT_FALSE(screen.PersonsRenumbered);
    }
}

TEST_F(HouseholdRecordScreenTest, ACodeOutsideTheListIsKeptUntilAnotherItemIsPicked) {
    start();
    std::string line = demoLine(2);
    // The stored 8 is shown as "9(範囲外)", so the shown text alone cannot give the code back; the
    // record must still return 8 when the cell is untouched.
    household::test::putAt(line, hh::kA09, "8");
    household::test::putAt(line, hh::kA08, "0");
    frmSetai& screen = openStored(line);
    grid::GridControl& household = screen.ssSetai(1);
    EXPECT_EQ(household.text(9, 1), u("9(範囲外)"));
    EXPECT_EQ(household.comboIndex(6, 1), -1);  // A08: no selection
    ASSERT_TRUE(screen.SetData());
    EXPECT_EQ(household::currentHouseholdLine(), line);

    // Picking the first item replaces the kept code, and A09 goes from 8 to 1.
    household.setComboIndex(9, 1, 0);
    ASSERT_TRUE(screen.SetData());
    EXPECT_EQ(household::test::bodyField(household::currentHouseholdLine(), hh::kA09), "1");
}

TEST_F(HouseholdRecordScreenTest, AValueWiderThanItsFieldIsRefusedAtItsCell) {
    start();
    const std::string line = demoLine(3);
    struct Case {
        int grid, col, row;
        const char* typed;
        const char* message;
    };
    // Each typed value is one digit too long: seven digits for a field of six, nine for a field of
    // eight. Item numbers of persons count from 0, so row 2 of grid 5 is reported as D12-1.
    const Case cases[] = {
        {1, 11, 1, "1234567", "B0100:A13/6桁まで入力できます。/"},
        {5, 13, 2, "123456789", "B0100:D12-1/8桁まで入力できます。/"},
        {1, 3, 1, "1234567", "B0100:A05/6桁まで入力できます。/"},
    };
    for (const Case& c : cases) {
        // Each case opens a fresh screen, because the refused value of the case before stays in
        // its cell and would be refused again.
        frmSetai& screen = openStored(line);
        grid::GridControl& g = screen.ssSetai(c.grid);
        g.setText(c.col, c.row, u(c.typed));
        EXPECT_FALSE(screen.SetData()) << c.typed;
        EXPECT_EQ(lastMessage(), c.message);
        // A refusal moves the cursor to the offending cell, keeps what was typed and leaves the
        // record in memory exactly as it was, with no part of the grids written to it.
        EXPECT_EQ(g.activeCol(), c.col);
        EXPECT_EQ(g.activeRow(), c.row);
        EXPECT_EQ(g.text(c.col, c.row), u(c.typed));  // the edit stays
        EXPECT_EQ(household::currentHouseholdLine(), line);
    }
}

TEST_F(HouseholdRecordScreenTest, AnUntouchedNewFormIsItsOwnBaseline) {
    start();
    frmSetai& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    // Kept as a copy, so the comparison below is with the baseline as it stood before SetData ran.
    const std::string base = screen.Baseline.line;
    EXPECT_EQ(base.size(), household::kLineSize);
    // Every byte of the new line has to be filled; a NUL would show a field that was never set.
    EXPECT_EQ(base.find('\0'), std::string::npos);
    ASSERT_TRUE(screen.SetData()) << lastMessage();
    // Reading the untouched grids back must give the baseline itself, otherwise a form nobody has
    // edited would compare as changed.
    EXPECT_EQ(household::currentHouseholdLine(), base);
    EXPECT_EQ(household::test::bodyField(base, hh::kD00), "00");
}

TEST_F(HouseholdRecordScreenTest, ABasicDeductionThatIsNoSixDigitNumberKeepsTheScreenClosed) {
    // Seven digits, a letter and a sign each break the rule in another way. The program is started
    // anew for each value, since the setting belongs to the installation.
    for (const char* value : {"1234567", "43x", "-1"}) {
        start({{"VAL", "VAL_KISO_KOUJYO", value}});
        EXPECT_FALSE(open(WorkMode::Modify).firstDisplayOk()) << value;
        EXPECT_EQ(lastMessage().substr(0, 6), "B0010:") << value;
        EXPECT_NE(lastMessage().find("VAL_KISO_KOUJYO"), std::string::npos) << lastMessage();
    }
}

TEST_F(HouseholdRecordScreenTest, UndoAndRedoPutEarlierChecksBackOnTheGrids) {
    start();
    const std::string line = demoLine(2);
    frmSetai& screen = openStored(line);
    auto* undo = find<QPushButton>("cmdHistory0");
    auto* redo = find<QPushButton>("cmdHistory1");
    grid::GridControl& household = screen.ssSetai(1);
    // Checks as the check run ends them: the grids into the record, a push.
    const auto check = [&](const char* a13) {
        // A null argument leaves the grids as they are. SetData comes before the push so that the
        // snapshot holds the edit, and BtnCtrl comes last so that the buttons reflect the new
        // history. An ASSERT failing here leaves only this lambda, not the test.
        if (a13) household.setText(11, 1, u(a13));
        ASSERT_TRUE(screen.SetData()) << lastMessage();
        screen.pushHistory();
        screen.BtnCtrl();
    };
    // The opening's check made the first snapshot and renewed the baseline.
    const std::string opened = household::currentHouseholdLine();
    // One snapshot makes the history non-empty but gives nowhere to step, so both buttons stay
    // disabled.
    EXPECT_FALSE(state().HistoryEmpty);
    EXPECT_EQ(screen.Baseline.line, opened);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    check("1");
    check("2");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    struct Step {
        int index;
        const char* a13;
        bool undo, redo;
    };
    // The history holds 123,456, then 1, then 2, and stands on the last. Two undos reach 123,456,
    // where undo goes out of use; two redos return to 2, where redo does.
    const Step steps[] = {{0, "1", true, true},
                          {0, "123,456", false, true},
                          {1, "1", true, true},
                          {1, "2", true, false}};
    for (const Step& step : steps) {
        press(step.index == 0 ? "cmdHistory0" : "cmdHistory1");
        EXPECT_EQ(household.text(11, 1), u(step.a13));
        EXPECT_EQ(undo->isEnabled(), step.undo) << step.a13;
        EXPECT_EQ(redo->isEnabled(), step.redo) << step.a13;
    }
    EXPECT_EQ(screen.Baseline.line, opened);  // stepping never renews the baseline
}

// Needs the demo installation for its check tables. Opening a stored household runs the check by
// itself, so the list, the counts, the status and the colours are all expected without a button
// being pressed.
TEST_F(HouseholdRecordScreenTest, TheOpeningCheckListsTheFindingsAndColoursTheirCells) {
    startOnDemo();
    struct Case {
        const char* file;
        char status;
    };
    // The clean sample's group differs from the demo insurer's: a warning.
    for (const Case& c : {Case{"se_clean.txt", '2'}, Case{"se_findings.txt", '1'}}) {
        const std::vector<std::string> lines = sampleHouseholds(c.file);
        ASSERT_FALSE(lines.empty()) << c.file;
        // Emptied before the opening, so that any box found in the journal afterwards was raised
        // by this screen.
        msgbox::clearJournal();
        frmSetai& screen = openStored(lines.front());
        EXPECT_TRUE(msgbox::journal().empty()) << lastMessage();
        auto* list = find<grid::GridControl>("ssErrLst");
        const QString fired = find<QLabel>("lblErrCnt0")->text();
        EXPECT_EQ(fired, QString::number(screen.FiredRowCount)) << c.file;
        EXPECT_EQ(rec::fieldAt(state().CurHeader, rec::header::kCheckStatus),
                  std::string(1, c.status))
            << c.file;
        EXPECT_EQ(state().HistoryEmpty, false) << c.file;  // the opening's snapshot
        ASSERT_GT(list->lastDataRow(), 0) << c.file;
        // The first column is filled exactly when the fourth holds 1; both sides of the comparison
        // are true or both are false.
        EXPECT_EQ(list->text(1, 1).isEmpty(), list->text(4, 1) != u("1"));
        // Select-all coloured the cells the entries concern and counted them.
        EXPECT_NE(find<QLabel>("lblErrCnt1")->text(), u("0"));
        bool coloured = false;
        // Looks through all six grids for at least one cell in the colour that goes with the
        // status: the error colour for 1, the warning colour for 2.
        for (int i = 0; i < 6; ++i) {
            const grid::GridControl& g = screen.ssSetai(i);
            for (int row = 1; row <= g.maxRows(); ++row)
                for (int col = 1; col <= g.maxCols(); ++col)
                    coloured |= g.backColor(col, row) ==
                                (c.status == '1' ? ui::ErrorCellColor : ui::WarningCellColor);
        }
        EXPECT_TRUE(coloured);

        // An entry's tip: its rule key over its message; none on the header.
        const std::optional<grid::TextTip> tip = list->tipFor(3, 1);
        // An ASSERT, because the tip is dereferenced next.
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->text, list->text(2, 1) + u("：\n") + list->text(3, 1));
        EXPECT_FALSE(list->tipFor(3, 0));

        // Choosing the first entry shows its message and detail text; up
        // from the first entry goes to the last.
        Q_EMIT list->clicked(2, 1);
        EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, 1));
        EXPECT_FALSE(find<QLabel>("lblErrMsg2")->text().isEmpty()) << lastMessage();
        bool swallow = false;
        // The cursor is put on the first entry before the key is sent, so that going up has to
        // wrap round to the last entry.
        list->setActiveCell(2, 1);
        Q_EMIT list->keyDown(38, 0, &swallow);
        EXPECT_EQ(list->activeRow(), list->lastDataRow());
        EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, list->lastDataRow()));
    }
}

// Counts the paint events of each grid's cell area.
class PaintCounter : public QObject {
  public:
    // Keyed by the watched viewport; a viewport not yet seen starts from zero.
    std::map<QObject*, int> paints;
    // Returning false passes the event on, so the grids still paint while they are counted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return false;
    }
};

// Shows that DispData gathers its many cell changes: without that, each cell set would send its
// own change notice.
TEST_F(HouseholdRecordScreenTest, AFillRepaintsEachGridOnce) {
    start();
    frmSetai& screen = openStored(demoLine(13));
    // The paints that belong to the opening must be over before the counter is installed, or they
    // would be added to those of the fill.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QApplication::processEvents();
    // Goes out of scope before the screen does; Qt drops an event filter when the filter object is
    // destroyed.
    PaintCounter counter;
    std::vector<std::unique_ptr<QSignalSpy>> changes;
    for (int i = 0; i < 6; ++i) {
        screen.ssSetai(i).view()->viewport()->installEventFilter(&counter);
        changes.push_back(std::make_unique<QSignalSpy>(screen.ssSetai(i).model(),
                                                       &QAbstractItemModel::dataChanged));
    }
    ASSERT_TRUE(screen.DispData());
    // Repaints are queued by Qt, so they reach the counter only once the events are processed.
    QApplication::processEvents();
    // One change notice per grid for the whole fill, and one repaint.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(changes[static_cast<std::size_t>(i)]->count(), 1) << "grid " << i;
        EXPECT_EQ(counter.paints[screen.ssSetai(i).view()->viewport()], 1) << "grid " << i;
    }
}

}  // namespace
}  // namespace ostrand::household::test
