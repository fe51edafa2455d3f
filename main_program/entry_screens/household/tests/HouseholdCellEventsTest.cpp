// The household grids' cell events driven by keys and clicks: texts
// formatted on entering and leaving a cell, ages, the Tab walk across the
// grids and buttons, tips, scrolling beside the error list and the close-up
// of a person row.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "HouseholdLines.h"
#include "HouseholdScreenFixture.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/ProgramState.h"

namespace ostrand::household::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Drives a real screen through Qt's focus widget: the helpers send keys to whatever has the
// keyboard, which is a cell's editor while that cell is edited. A test therefore puts the focus on
// a cell first and may then follow it with Tab alone.
class HouseholdCellEventsTest : public HouseholdScreenTest {
  protected:
    // Opens the screen on `line` (a new form when null) in an active window.
    frmSetai& openActive(WorkMode mode, const std::string* line = nullptr) {
        // The record has to be in place before the screen opens, because opening displays it. With
        // null the current record stays as it is, in Modify mode too.
        if (line) household::setCurrentHousehold(*line);
        frmSetai& screen = open(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        screen.activateWindow();
        // Without an active window there is no focus widget, and the keys sent later would have no
        // target.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        return screen;
    }
    // The cursor on a cell of a focused grid, moved there by the program.
    static void focusCell(grid::GridControl& g, int col, int row) {
        g.setFocus();
        g.setActiveCell(col, row);
        // Lets pending focus events run, so that the cell's editor is up before a test types.
        QApplication::processEvents();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Types over the text of the active cell's editor.
    static void type(const char* text) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << text;
        edit->selectAll();
        QTest::keyClicks(edit, u(text));
    }
    static void click(grid::GridControl& g, int col, int row) {
        QTableView* view = g.view();
        // Grid cells count from 1, with row and column 0 for the headings, while the model counts
        // from 0. Headings cannot be clicked this way.
        const QRect cell = view->visualRect(g.model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The grid that holds the focus, -1 for none.
    int focusedGrid(frmSetai& screen) const {
        QWidget* focus = QApplication::focusWidget();
        // While a cell is edited the focus is on the editor inside the grid, so descendants count
        // as well.
        for (int i = 0; i < 6; ++i)
            if (focus && (focus == &screen.ssSetai(i) || screen.ssSetai(i).isAncestorOf(focus)))
                return i;
        return -1;
    }
};

// Takes each cell through entering, typing and leaving, on one screen throughout: the values typed
// add up, and the total and the refusal at the end depend on them.
TEST_F(HouseholdCellEventsTest, ModifyModeTakesCommasOutOnEnteringAndFormatsOnLeaving) {
    start();
    const std::string line = demoLine(3);
    frmSetai& screen = openActive(WorkMode::Modify, &line);
    struct Case {
        int grid, col, row;
        const char* entered;  // the text for editing; null: any without commas
        const char* typed;
        const char* left;
    };
    // In the first case the cell shows 123456 without its comma once entered, takes 7654 and reads
    // 7,654 after Tab. Amounts get commas and codes get leading zeros up to their width.
    const Case cases[] = {
        {1, 11, 1, "123456", "7654", "7,654"},
        {1, 1, 1, "05", "7", "07"},  // A03 and A05 zero-padded
        {1, 3, 1, "001234", "123", "000123"},
        {2, 2, 1, nullptr, "12345678901", "12,345,678,901"},
        {4, 6, 3, nullptr, "1234567", "1,234,567"},
        {5, 12, 2, "-50000", "-1234", "-1,234"},
        {5, 7, 3, nullptr, "4", "04"},
        // Wider than the field: kept as typed for the check to refuse.
        {1, 13, 1, "5000", "1234567", "1234567"},
        {5, 13, 1, nullptr, "123456789", "123456789"},
    };
    for (const Case& c : cases) {
        grid::GridControl& g = screen.ssSetai(c.grid);
        const std::string at =
            std::to_string(c.grid) + "," + std::to_string(c.col) + "," + std::to_string(c.row);
        click(g, c.col, c.row);
        // These stop the test at once, since typing into another cell would spoil every case after
        // it.
        ASSERT_EQ(focusedGrid(screen), c.grid) << at;
        ASSERT_EQ(g.activeCol(), c.col) << at;
        if (c.entered)
            EXPECT_EQ(g.text(c.col, c.row), u(c.entered)) << at;
        else
            EXPECT_FALSE(g.text(c.col, c.row).contains(u(","))) << at;
        type(c.typed);
        key(Qt::Key_Tab);
        EXPECT_EQ(g.text(c.col, c.row), u(c.left)) << at;
    }
    // A click leaves a cell as a key does, within a grid and into another.
    grid::GridControl& household = screen.ssSetai(1);
    // The first click enters column 11; the second, on column 12, has to format what was typed
    // there. The last click leaves for another grid and must do the same.
    click(household, 11, 1);
    type("9876");
    click(household, 12, 1);
    EXPECT_EQ(household.text(11, 1), u("9,876"));
    type("5432");
    click(screen.ssSetai(3), 1, 1);
    EXPECT_EQ(household.text(12, 1), u("5,432"));

    // The person totals follow the amounts left; the check refuses the
    // first value too wide and shows where it is.
    EXPECT_EQ(screen.ssSetai(5).text(12, 14), u("-101,234"));
    // The total above takes in the -1,234 typed for person 2, the other persons making up
    // -100,000.
    EXPECT_FALSE(screen.SetData());
    EXPECT_EQ(lastMessage(), "B0100:A18/6桁まで入力できます。/");
    // Only the part after the header is compared: a refused form must leave the household's own
    // data as it was.
    EXPECT_EQ(household::currentHouseholdLine().substr(rec::header::kSize),
              line.substr(rec::header::kSize));
}

TEST_F(HouseholdCellEventsTest, AgesFollowTheBirthCellsInEveryEraAndMode) {
    start();
    struct Case {
        char era;  // ' ' for none
        const char* year;
        const char* month;
        const char* age;
    };
    // Ages are full years. Era 5, year 1, month 5 is May 2019, so 4 in October 2023; era 2, year
    // 15, month 12 is December 1926, whose birthday is still to come that year, so 96 and not 97.
    // A missing era or a month 13 gives a question mark.
    const Case cases[] = {
        {'1', "45", "07", "111"},  // counted to 30 October of Reiwa 5
        {'2', "15", "12", "96"},  {'3', "64", "1", "34"}, {'4', "3", "2", "32"},
        {'5', "1", "05", "4"},    {' ', "10", "01", "?"}, {'5', "1", "13", "?"},
    };
    const std::string line = demoLine(1);
    // A new form starts with no persons and the Modify form with one, so both an empty and a
    // filled first row are covered.
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify}) {
        frmSetai& screen = openActive(mode, mode == WorkMode::Modify ? &line : nullptr);
        grid::GridControl& persons = screen.ssSetai(5);
        for (const Case& c : cases) {
            // Stays -1, no choice, if no item starts with the era's character.
            int item = -1;
            for (int i = 0; i < persons.comboCount(6, 1); ++i)
                if (persons.comboItem(6, 1, i).startsWith(QChar::fromLatin1(c.era))) item = i;
            persons.setComboIndex(6, 1, item);
            focusCell(persons, 7, 1);
            type(c.year);
            // Tab moves on to the month in column 8, so the next text goes there without another
            // focusCell. The age is read only after the month has been left too.
            key(Qt::Key_Tab);
            type(c.month);
            key(Qt::Key_Tab);
            EXPECT_EQ(persons.text(9, 1), u(c.age)) << mode << " " << c.era << c.year << c.month;
        }
        // Typing into the first person opens the row after it.
        EXPECT_FALSE(persons.isLocked(3, 2)) << mode;
    }
}

TEST_F(HouseholdCellEventsTest, NewFormPadsCodesAndComputesEachPersonsDeductionAndTaxBase) {
    // With any other value CreateGrids locks column 1 of the household grid, and the 7 could not
    // be typed.
    start({{"VAL", "VAL_HIHOKENSYA_KIBO", "5"}});  // the E group takes A03
    frmSetai& screen = openActive(WorkMode::New);
    grid::GridControl& household = screen.ssSetai(1);
    focusCell(household, 1, 1);
    type("7");
    key(Qt::Key_Tab);
    EXPECT_EQ(household.text(1, 1), u("07"));
    focusCell(household, 3, 1);
    type("123");
    key(Qt::Key_Tab);
    EXPECT_EQ(household.text(3, 1), u("000123"));

    grid::GridControl& persons = screen.ssSetai(5);
    focusCell(persons, 12, 1);
    type("1000000");
    key(Qt::Key_Tab);
    // The basic deduction comes off the income: 1,000,000 less 430,000 leaves 570,000.
    EXPECT_EQ(persons.text(15, 1), u("430,000"));
    EXPECT_EQ(persons.text(16, 1), u("570,000"));
    EXPECT_EQ(persons.text(15, 2), u(""));  // no person, no deduction
}

// The two modes share the checks but differ in key and in layout, so Tab and Return are each tried
// once, on an empty form and on one with two persons.
TEST_F(HouseholdCellEventsTest, TabAndEnterWalkTheGridsToTheCheckButtonAndShiftTabWalksBack) {
    start();
    const std::string line = demoLine(2);
    struct Case {
        WorkMode mode;
        Qt::Key forward;
        int premiumLastRow;  // of grids 2 to 4
        int personsLastRow;  // the row after the filled persons
        int lastPerson;
        int householdFirstCol;
    };
    // An empty new form has only person row 1 open, so the walk ends there. Two persons leave row
    // 3 open as well, and the forward walk ends in it while the way back lands on row 2. The
    // household grid starts at column 3 on the new form, column 1 being locked.
    const Case cases[] = {{WorkMode::New, Qt::Key_Tab, 2, 1, 1, 3},
                          {WorkMode::Modify, Qt::Key_Return, 3, 3, 2, 1}};
    for (const Case& c : cases) {
        frmSetai& screen = openActive(c.mode, c.mode == WorkMode::Modify ? &line : nullptr);
        // Both the keyboard and the cursor have to be there: a grid keeps its active cell after
        // losing the focus.
        const auto at = [&](int index, int col, int row) {
            return focusedGrid(screen) == index && screen.ssSetai(index).activeCol() == col &&
                   screen.ssSetai(index).activeRow() == row;
        };
        // Inside a grid the keys move its cursor.
        focusCell(screen.ssSetai(2), 1, 1);
        key(c.forward);
        EXPECT_TRUE(at(2, 2, 1)) << c.mode;

        focusCell(screen.ssSetai(1), 18, 1);
        key(c.forward);
        EXPECT_TRUE(at(2, 1, 1)) << c.mode;
        for (int index = 2; index <= 4; ++index) {
            // From the last cell of its last row a grid hands over to the next one. The persons
            // grid is entered at column 3, past the button and the grey column.
            focusCell(screen.ssSetai(index), screen.ssSetai(index).maxCols(), c.premiumLastRow);
            key(c.forward);
            EXPECT_TRUE(at(index + 1, index == 4 ? 3 : 1, 1)) << c.mode << " grid " << index;
        }
        focusCell(screen.ssSetai(5), 17, c.personsLastRow);
        key(c.forward);
        EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("cmdChk")) << c.mode;

        // Back from the check button to the last person's last cell.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift+Tab goes to the last filled person, not to the open row that Tab left from, and
        // the flag is back at 0 afterwards.
        EXPECT_TRUE(at(5, 17, c.lastPerson)) << c.mode;
        EXPECT_EQ(screen.BackTabToLastCell, 0);
        focusCell(screen.ssSetai(5), 3, 1);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(at(4, 9, c.premiumLastRow)) << c.mode;
        for (int index = 4; index >= 2; --index) {
            focusCell(screen.ssSetai(index), 1, 1);
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            const int previous = index - 1;
            // The household grid has a single row, so its last cell is in row 1; the grids above
            // the persons end in the mode's last premium row.
            EXPECT_TRUE(at(previous, screen.ssSetai(previous).maxCols(),
                           previous == 1 ? 1 : c.premiumLastRow))
                << c.mode << " grid " << index;
        }
        focusCell(screen.ssSetai(1), c.householdFirstCol, 1);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("cmdCancel")) << c.mode;
        // With the error list shown, its select-all button comes first.
        press("cmdErrList");
        // Qt gives no focus to a disabled widget, so the button is enabled by hand.
        find<QPushButton>("cmdErrALL")->setEnabled(true);
        focusCell(screen.ssSetai(1), c.householdFirstCol, 1);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("cmdErrALL")) << c.mode;
    }
}

// The persons' tips carry a number one less than the grid row: row 4 gives D05-3 and row 13 gives
// D17-12. Headings and the button column have none.
TEST_F(HouseholdCellEventsTest, TipsNameTheItemOfTheCell) {
    start();
    frmSetai& screen = openActive(WorkMode::Modify, nullptr);
    struct Case {
        int grid, col, row;
        const char* tip;  // null: none
    };
    const Case cases[] = {{5, 6, 4, "D05-3"}, {5, 17, 13, "D17-12"}, {1, 11, 1, "A13"},
                          {2, 1, 2, "B21"},   {5, 3, 0, nullptr},    {1, 0, 1, nullptr},
                          {5, 1, 1, nullptr}};
    for (const Case& c : cases) {
        const std::optional<grid::TextTip> tip = screen.ssSetai(c.grid).tipFor(c.col, c.row);
        // Stops before the tip is read when it is missing or not expected.
        ASSERT_EQ(tip.has_value(), c.tip != nullptr) << c.grid << "," << c.col << "," << c.row;
        if (tip) {
            EXPECT_EQ(tip->text, u(c.tip));
        }
    }
}

TEST_F(HouseholdCellEventsTest, MovingBesideTheErrorListScrollsTheInputArea) {
    start();
    frmSetai& screen = openActive(WorkMode::New);
    // Opening the screen has closed the list, so this press shows it.
    press("cmdErrList");
    auto* bar = find<QScrollBar>("hsbCyosa");
    grid::GridControl& household = screen.ssSetai(1);
    // Each move starts in the middle of a grid: going right from column 13 or 14 must bring the
    // bar to its end, going left from column 4 back to its start.
    focusCell(household, 13, 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(bar->value(), bar->maximum());
    focusCell(household, 4, 1);
    key(Qt::Key_Left);
    EXPECT_EQ(bar->value(), bar->minimum());
    grid::GridControl& persons = screen.ssSetai(5);
    focusCell(persons, 14, 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(HouseholdCellEventsTest, AFindingsCellPickedFromTheListIsReadyForEditing) {
    startOnDemo();
    const std::vector<std::string> lines = sampleHouseholds("se_findings.txt");
    ASSERT_FALSE(lines.empty());
    frmSetai& screen = openActive(WorkMode::Modify, &lines.front());
    // The button toggles the list, so pressing it while the list is shown would hide it.
    if (find<QWidget>("fraErr")->isHidden()) press("cmdErrList");
    auto* bar = find<QScrollBar>("hsbCyosa");
    grid::GridControl& list = *find<grid::GridControl>("ssErrLst");
    struct Case {
        int grid, col, row;
        const char* text;  // of an amount cell, without its commas
        bool atRight;
    };
    // The sample's findings in list order.
    const Case cases[] = {{1, 17, 1, nullptr, true},
                          {2, 9, 3, "507300", true},
                          {2, 5, 1, "507300", true},
                          {5, 4, 3, nullptr, false},
                          {1, 2, 1, nullptr, false}};
    // The loop takes the entries in order, so it needs exactly one for each case.
    ASSERT_EQ(list.lastDataRow(), 5);
    int row = 0;
    for (const Case& c : cases) {
        // The signal is sent directly, without a mouse click on the list; its rows count from 1
        // like the cases after the increment.
        Q_EMIT list.clicked(2, ++row);
        grid::GridControl& g = screen.ssSetai(c.grid);
        EXPECT_EQ(focusedGrid(screen), c.grid) << "entry " << row;
        EXPECT_EQ(g.activeCol(), c.col) << "entry " << row;
        EXPECT_EQ(g.activeRow(), c.row) << "entry " << row;
        if (c.text) {
            // An amount without its comma shows that the cell was entered as by a key or click,
            // not just marked.
            EXPECT_EQ(g.text(c.col, c.row), u(c.text)) << "entry " << row;
        }
        EXPECT_EQ(bar->value(), c.atRight ? bar->maximum() : bar->minimum()) << "entry " << row;
    }
}

TEST_F(HouseholdCellEventsTest, ClosingUpAPersonRowMovesTheRowsBelowUpAndChecks) {
    start();
    struct Case {
        int persons, closed;
    };
    // One close-up in the middle and one in a full grid, where no person row follows the last.
    for (const Case& c : {Case{5, 2}, Case{13, 12}}) {
        const std::string line = demoLine(c.persons);
        frmSetai& screen = openActive(WorkMode::Modify, &line);
        grid::GridControl& persons = screen.ssSetai(5);
        // Each row told apart by its D12.
        for (int row = 1; row <= c.persons; ++row)
            persons.setText(13, row, QString::number(row * 1000));
        const int32_t checks = state().HistorySeq;
        click(persons, 1, c.closed);
        // Of five persons with row 2 closed, rows 2 to 4 then hold 3000, 4000 and 5000, row 5 is
        // empty and row 1 keeps 1000.
        for (int row = c.closed; row < c.persons; ++row)
            EXPECT_EQ(persons.text(13, row), QString::number((row + 1) * 1000)) << c.persons;
        for (int col = 3; col <= 17; ++col) EXPECT_EQ(persons.text(col, c.persons), u(""));
        EXPECT_EQ(persons.text(13, c.closed - 1), QString::number((c.closed - 1) * 1000));
        // The rows after the new last person stay locked but the next one.
        EXPECT_FALSE(persons.isLocked(3, c.persons));
        // With 13 persons the row after is the total row, which the locking leaves alone.
        if (c.persons + 1 <= 13) {
            EXPECT_TRUE(persons.isLocked(3, c.persons + 1));
        }
        EXPECT_EQ(state().HistorySeq, checks + 1) << "one full check run";
        // Persons count from 0 here, so this is the last one before the close-up. Its blank field
        // shows that the check run also wrote the moved rows back into the record.
        EXPECT_EQ(household::test::personField(household::currentHouseholdLine(), c.persons - 1,
                                               rec::household::kD02),
                  " ");
    }
}

// Two persons leave row 3 open. Emptying row 2 from the program changes no lock by itself; the
// Delete key in row 1 does, after which row 2 is the open one and row 3 is locked.
TEST_F(HouseholdCellEventsTest, ReleasingDeleteInThePersonsGridRelocksTheRows) {
    start();
    const std::string line = demoLine(2);
    frmSetai& screen = openActive(WorkMode::Modify, &line);
    grid::GridControl& persons = screen.ssSetai(5);
    EXPECT_FALSE(persons.isLocked(3, 3));
    // The second person emptied without a change notice, as a cleared
    // block leaves it.
    persons.clearRange({3, 2, 17, 2});
    focusCell(persons, 12, 1);
    key(Qt::Key_Delete);
    EXPECT_FALSE(persons.isLocked(3, 2));
    EXPECT_TRUE(persons.isLocked(3, 3));
}

// Has no expectation of its own: it passes when nothing breaks while the screen goes away with an
// unfinished text in a cell, for a plain grid and for the persons grid.
TEST_F(HouseholdCellEventsTest, AScreenTakenDownWhileAGridIsEditedReceivesNoEvent) {
    start();
    const std::string line = demoLine(3);
    for (int index : {1, 5}) {
        frmSetai& screen = openActive(WorkMode::Modify, &line);
        focusCell(screen.ssSetai(index), 12, 1);
        type("1234");
        screen.CloseConfirmed = true;
        // Ends the screen's life, so the reference above must not be used after this line.
        screen_.reset();  // still shown, the focus in the grid's editor
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace ostrand::household::test
