#include "grid/GridControl.h"
#include "grid/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace grid {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A shown window with a 4 x 6 grid and a button to take the focus away.
class GridControlTest : public testing::Test {
  protected:
    void SetUp() override {
        grid = new GridControl(&window, 4, 6);
        grid->setObjectName(QStringLiteral("ssTest"));
        grid->setGeometry(0, 0, 400, 200);
        other = new QPushButton(QStringLiteral("other"), &window);
        other->setObjectName(QStringLiteral("cmdOther"));
        other->setGeometry(0, 210, 80, 24);
        window.resize(420, 240);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    QTableView* view() const { return grid->view(); }
    QPoint cellCenter(int col, int row) const {
        return view()->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }
    // Types text into the focused widget, one key a character (QTest knows
    // ASCII keys only).
    static void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }
    // Another program takes the keyboard from the window, `meanwhile` runs,
    // and the window has it back; false when a move of the keyboard did not
    // come.
    bool awayToAnotherProgram(const std::function<void()>& meanwhile = [] {}) {
        QWindow otherProgram;
        otherProgram.show();
        otherProgram.requestActivate();
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; })) return false;
        meanwhile();
        otherProgram.hide();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view();
        QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
    }

    QWidget window;
    GridControl* grid = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(GridControlTest, LeaveCellReportsMovesAndItsCancelKeepsTheActiveCell) {
    QList<QList<int>> moves;
    bool refuse = true;
    QObject::connect(grid, &GridControl::leaveCell,
                     [&](int c, int r, int nc, int nr, bool* cancel) {
                         moves.append({c, r, nc, nr});
                         *cancel = refuse;
                     });
    grid->setActiveCell(1, 1);  // the program's move raises no event
    EXPECT_TRUE(moves.isEmpty());

    key(Qt::Key_Right);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.last(), QList<int>({1, 1, 2, 1}));
    EXPECT_EQ(grid->activeCol(), 1);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(3, 4));
    EXPECT_EQ(moves.last(), QList<int>({1, 1, 3, 4}));
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 1);

    refuse = false;
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->activeCol(), 2);
    key(Qt::Key_Return);  // Enter goes on as Tab does
    EXPECT_EQ(grid->activeCol(), 3);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid->activeCol(), 2);

    grid->setActiveCell(-1, -1);
    EXPECT_EQ(grid->activeCol(), -1);
    EXPECT_EQ(grid->activeRow(), -1);
}

TEST_F(GridControlTest, KeysReachTheScreenFirstAndCanBeSwallowed) {
    QList<QList<int>> downs;
    QList<QList<int>> ups;
    QList<int> presses;
    bool swallowTab = true;
    QObject::connect(grid, &GridControl::keyDown, [&](int code, int shift, bool* swallow) {
        downs.append({code, shift});
        *swallow = swallowTab && code == keys::Tab;
    });
    QObject::connect(grid, &GridControl::keyPress, [&](int ch, bool*) { presses.append(ch); });
    QObject::connect(grid, &GridControl::keyUp, [&](int code, int shift) {
        ups.append({code, shift});
    });
    grid->setActiveCell(1, 1);

    key(Qt::Key_Tab);
    EXPECT_EQ(downs.last(), QList<int>({keys::Tab, 0}));
    EXPECT_EQ(grid->activeCol(), 1);  // swallowed: the grid did not move
    EXPECT_TRUE(presses.isEmpty());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(downs.last(), QList<int>({keys::Tab, keys::ShiftMask}));

    swallowTab = false;
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(presses.last(), keys::Tab);
    key(Qt::Key_Delete);
    EXPECT_EQ(downs.last(), QList<int>({keys::Delete, 0}));
    EXPECT_EQ(ups.last(), QList<int>({keys::Delete, 0}));
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(downs.last(), QList<int>({keys::Return, keys::ShiftMask}));
}

TEST_F(GridControlTest, TypingIsHeldToTheCellsLimitsAndReported) {
    grid->setEditCell(CellRange::cell(1, 1), 0, 4);
    grid->setNumberCell(CellRange::cell(2, 1), {0, 99, 0, true});
    QList<QList<int>> changes;
    QObject::connect(grid, &GridControl::changed, [&](int c, int r) { changes.append({c, r}); });
    QSignalSpy pressed(grid, &GridControl::keyPress);
    grid->setActiveCell(1, 1);

    type(u("ab表c"));               // the first key opens the editor; 表 fills bytes 3 and 4
    EXPECT_EQ(pressed.count(), 4);  // each key reported once
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 1), u("ab表"));
    EXPECT_EQ(changes, QList<QList<int>>({{1, 1}}));
    EXPECT_EQ(grid->activeCol(), 2);

    type(u("10x0"));  // "100" is beyond 99
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->text(2, 1), u("10"));
    EXPECT_EQ(grid->activeCol(), 3);

    grid->setLocked(CellRange::cell(3, 1), true);
    type(u("z"));
    EXPECT_EQ(grid->text(3, 1), u(""));
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(GridControlTest, TypingTheCellRefusesKeepsTheCursorWithIt) {
    grid->setNumberCell(CellRange::cell(2, 1), {10, 99, 0, true});
    QSignalSpy downs(grid, &GridControl::keyDown);
    for (const int moveKey : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(moveKey);
        grid->setActiveCell(2, 1);
        type(u("5"));  // below the range
        downs.clear();
        key(moveKey);
        EXPECT_EQ(grid->activeCol(), 2);
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), u("5"));
        EXPECT_EQ(downs.count(), 0);  // nor does the screen act on the key
        type(u("0"));
        key(moveKey);
        EXPECT_EQ(grid->text(2, 1), u("50"));
        EXPECT_EQ(grid->activeCol(), 3);
    }
}

TEST_F(GridControlTest, TypedAndPastedTextKeepsToTheCharacterClass) {
    grid->setEditCell(CellRange::cell(1, 1), 13, 13);
    grid->setTextChars(CellRange::cell(1, 1), TextChars::Amount);
    grid->setActiveCell(1, 1);
    type(u("-1a,2-3"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 1), u("-1,23"));

    grid->setActiveCell(1, 1);
    type(u("7"));
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(u("x9"));
    edit->paste();
    EXPECT_EQ(edit->text(), u("7"));
    QApplication::clipboard()->setText(u("89"));
    edit->paste();
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 1), u("789"));
}

TEST_F(GridControlTest, NumericCellsTakeFullWidthDigitsAndSigns) {
    grid->setNumberCell(CellRange::cell(1, 1), {-9999, 9999, 1, true});
    grid->setEditCell(CellRange::cell(2, 1), 13, 13);
    grid->setTextChars(CellRange::cell(2, 1), TextChars::Amount);
    grid->setEditCell(CellRange::cell(3, 1), 4, 4);
    grid->setTextChars(CellRange::cell(3, 1), TextChars::Digits);
    grid->setEditCell(CellRange::cell(4, 1), 4, 8);
    const auto commitByInputMethod = [](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    grid->setActiveCell(1, 1);
    type(u("－１，２３４．５"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 1), u("-1,234.5"));
    // The input method's first text opens the editor on the cell.
    commitByInputMethod(u("－１２"));
    commitByInputMethod(u("，３"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(2, 1), u("-12,3"));
    type(u("7"));
    QApplication::clipboard()->setText(u("８９"));
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->paste();
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(3, 1), u("789"));
    // A text cell keeps what was typed.
    type(u("１２"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(4, 1), u("１２"));
}

TEST_F(GridControlTest, PermanentEditModeKeepsTheActiveCellInAnEditor) {
    grid->setEditModePermanent(true);
    grid->setActiveCell(1, 1);
    EXPECT_TRUE(grid->isEditing());
    type(u("xy"));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->text(1, 1), u("xy"));
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_TRUE(grid->isEditing());

    // A cancelled move leaves the cell in edit mode too.
    QObject::connect(grid, &GridControl::leaveCell,
                     [](int, int, int, int, bool* cancel) { *cancel = true; });
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(GridControlTest, FocusEventsFollowTheFocusInAndOut) {
    QSignalSpy got(grid, &GridControl::gotFocus);
    QSignalSpy lost(grid, &GridControl::lostFocus);
    other->setFocus();
    EXPECT_EQ(lost.count(), 1);
    grid->setFocus();
    EXPECT_EQ(got.count(), 1);
    // Moving into the grid's own editor is no focus change of the grid.
    grid->setActiveCell(1, 1);
    type(u("a"));
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(lost.count(), 1);
    // Nor is another window taking the focus and giving it back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setEditModePermanent(true);
    QWidget another;
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->text(1, 1), u("a"));
    other->setFocus();
    EXPECT_EQ(lost.count(), 2);
}

// Another program taking the keyboard in the middle of a cell's typing,
// and giving it back, leaves the cell as it was: the same editor open with
// the typing and the cursor where it stopped, so that the next keys go on
// after it. The typing is the cell's meanwhile: a click on the window,
// which reaches it before it is active again, reads it there.
TEST_F(GridControlTest, TypingGoesOnWhenAnotherProgramHadTheKeyboardMeanwhile) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(grid, &GridControl::changed);
    QString readOnClick;
    QObject::connect(other, &QPushButton::clicked, [&] { readOnClick = grid->text(2, 3); });
    struct Case {
        bool permanent;
        Qt::Key to;  // where the cursor goes before the typing
        const char* typed;
        int cursor;
        bool clickMeanwhile;  // on the window's button, which then has the keyboard
        const char* stored;   // after going back to the cell, 5 and Return
    };
    const Case cases[] = {
        {false, Qt::Key_End, "912", 3, false, "9125"},
        {true, Qt::Key_End, "912", 3, false, "9125"},
        {true, Qt::Key_Home, "129", 2, false, "1259"},
        {false, Qt::Key_End, "912", 3, true, "9125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.permanent << " " << c.typed << " " << c.clickMeanwhile);
        grid->setEditModePermanent(c.permanent);
        grid->setText(2, 3, u("9"));
        grid->setFocus();
        grid->setActiveCell(2, 3);
        key(Qt::Key_F2);
        key(c.to);
        type(u("12"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        changed.clear();
        readOnClick.clear();

        ASSERT_TRUE(awayToAnotherProgram([&] {
            EXPECT_EQ(grid->text(2, 3), u(c.typed));
            EXPECT_EQ(changed.count(), 1);
            if (c.clickMeanwhile) {
                QTest::mouseClick(other, Qt::LeftButton);
                EXPECT_EQ(readOnClick, u(c.typed));
            }
        }));

        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(editor->text(), u(c.typed));
        EXPECT_EQ(editor->cursorPosition(), c.cursor);
        EXPECT_FALSE(editor->hasSelectedText());
        if (c.clickMeanwhile) {
            EXPECT_EQ(QApplication::focusWidget(), other);
            editor->setFocus();  // the clerk back in the cell
        }
        EXPECT_EQ(QApplication::focusWidget(), editor);
        type(u("5"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->text(2, 3), u(c.stored));
        EXPECT_EQ(changed.count(), 2);
    }
}

// The typing reaches the cell while the editor stays open, when the
// keyboard goes to another program or when the program takes it
// (commitTyping): a text the cell refuses leaves the cell as it was and
// waits in the editor; Esc there takes the typing back from the cell.
TEST_F(GridControlTest, TypingReachesTheCellWithTheEditorLeftOpen) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setNumberCell(CellRange::cell(2, 1), {10, 99, 0, true});
    QSignalSpy changed(grid, &GridControl::changed);
    enum class Way { OtherProgram, CommitTyping };
    struct Case {
        Way way;
        const char* typed;
        const char* cellMeanwhile;
        Qt::Key then;
        const char* cellAfter;
    };
    const Case cases[] = {
        {Way::OtherProgram, "12", "12", Qt::Key_Return, "12"},
        {Way::CommitTyping, "12", "12", Qt::Key_Return, "12"},
        {Way::OtherProgram, "12", "12", Qt::Key_Escape, "42"},
        {Way::CommitTyping, "12", "12", Qt::Key_Escape, "42"},
        // Below the cell's range: the cell keeps its number.
        {Way::OtherProgram, "5", "42", Qt::Key_Escape, "42"},
        {Way::CommitTyping, "5", "42", Qt::Key_Escape, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.way) << " " << c.typed << " then " << c.then);
        grid->setText(2, 1, u("42"));
        grid->setFocus();
        grid->setActiveCell(2, 1);
        type(u(c.typed));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        changed.clear();
        if (c.way == Way::CommitTyping) {
            grid->commitTyping();
        } else {
            ASSERT_TRUE(
                awayToAnotherProgram([&] { EXPECT_EQ(grid->text(2, 1), u(c.cellMeanwhile)); }));
        }
        EXPECT_EQ(grid->text(2, 1), u(c.cellMeanwhile));
        EXPECT_EQ(changed.count(), u(c.cellMeanwhile) == u("42") ? 0 : 1);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), u(c.typed));
        EXPECT_EQ(editor->cursorPosition(), editor->text().size());
        key(c.then);
        EXPECT_EQ(grid->text(2, 1), u(c.cellAfter));
        if (grid->isEditing()) key(Qt::Key_Escape);
    }
}

// A box of the program taking the keyboard in the middle of a cell's
// typing, and another box after it, leave the cell as another program
// does: no focus event, and once the window has the keyboard back the same
// editor open with the typing and the cursor after it.
TEST_F(GridControlTest, TypingGoesOnAfterBoxesOfTheProgramHadTheKeyboard) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy got(grid, &GridControl::gotFocus);
    QSignalSpy lost(grid, &GridControl::lostFocus);
    grid->setEditModePermanent(true);
    grid->setFocus();
    grid->setActiveCell(2, 3);
    type(u("12"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    for (const char* text : {"the first box", "the box after it"}) {
        SCOPED_TRACE(text);
        QMessageBox box(QMessageBox::Question, u("box"), u(text),
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        ASSERT_TRUE(box.isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(grid->text(2, 3), u("12"));
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(got.count(), 0);
    EXPECT_EQ(lost.count(), 0);
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(grid->activeRow(), 3);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), u("12"));
    EXPECT_EQ(editor->cursorPosition(), 2);
    type(u("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(2, 3), u("125"));
}

// Typing that reaches its cell without the clerk leaving it leaves the cell
// where the cursor stays, so that what the screen makes of a cell it leaves
// (here the cell padded, and a cell beside it following it) is there for
// whatever reads the cells; the editor keeps the typing as typed, through a
// redraw of the grid too (as a check run marking cells gives it). Esc then
// takes the typing back and leaves the cell again.
TEST_F(GridControlTest, TypingThatReachesItsCellLeavesTheCellWhereTheCursorStays) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QList<QList<int>> leaves;
    QObject::connect(grid, &GridControl::leaveCell, [&](int col, int row, int toCol, int toRow) {
        leaves.append({col, row, toCol, toRow});
        if (col != 3 || row != 1) return;
        const QString padded = grid->text(3, 1).rightJustified(3, u'0');
        grid->setText(3, 1, padded);
        grid->setText(4, 1, u("=") + padded);
    });
    enum class Way { OtherProgram, CommitTyping };
    for (const Way way : {Way::OtherProgram, Way::CommitTyping}) {
        SCOPED_TRACE(static_cast<int>(way));
        grid->setText(3, 1, u("5"));
        grid->setText(4, 1, u("=005"));
        grid->setFocus();
        grid->setActiveCell(3, 1);
        type(u("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        leaves.clear();
        if (way == Way::CommitTyping) {
            grid->commitTyping();
        } else {
            ASSERT_TRUE(awayToAnotherProgram([&] { EXPECT_EQ(grid->text(4, 1), u("=007")); }));
        }
        EXPECT_EQ(leaves, (QList<QList<int>>{{3, 1, -1, -1}}));
        grid->setReDraw(false);
        grid->setBackColor(grid->allCells(), 0x00C0C0FF);
        grid->setReDraw(true);
        EXPECT_EQ(grid->text(3, 1), u("007"));
        EXPECT_EQ(grid->text(4, 1), u("=007"));
        EXPECT_EQ(grid->activeCol(), 3);
        EXPECT_EQ(grid->activeRow(), 1);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), u("7"));
        EXPECT_EQ(editor->cursorPosition(), 1);

        key(Qt::Key_Escape);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(grid->text(3, 1), u("005"));
        EXPECT_EQ(grid->text(4, 1), u("=005"));
    }
}

// The program moving the cursor off a cell the clerk typed into (as a check
// stopping at a required item moves it) leaves the cell as the clerk's own
// move does: the cell shows what the screen makes of it on leaving (here
// padded), not the typing as typed; whether the typing is still only in the
// editor, reached the cell as the program took it (commitTyping), or a box
// of the program had the keyboard meanwhile. A move to no cell the same.
// Nothing typed, or a move onto the same cell, leaves nothing.
TEST_F(GridControlTest, TheProgramMovingTheCursorOffTypingLeavesTheCell) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QList<QList<int>> leaves;
    QObject::connect(grid, &GridControl::leaveCell, [&](int col, int row, int toCol, int toRow) {
        leaves.append({col, row, toCol, toRow});
        if (col == 3 && row == 1) grid->setText(3, 1, grid->text(3, 1).rightJustified(3, u'0'));
    });
    enum class Way { EditorOnly, CommitTyping, Box };
    struct Case {
        Way way;
        bool permanent;
        const char* typed;  // nothing when null
        QPoint to;
        const char* shown;
        QList<QList<int>> left;
    };
    const QList<QList<int>> leftOnce{{3, 1, -1, -1}};
    const Case cases[] = {
        {Way::EditorOnly, false, "7", {4, 1}, "007", leftOnce},
        {Way::EditorOnly, true, "7", {4, 1}, "007", leftOnce},
        {Way::CommitTyping, true, "7", {4, 1}, "007", leftOnce + leftOnce},
        {Way::Box, true, "7", {4, 1}, "007", leftOnce + leftOnce},
        {Way::Box, true, "7", {-1, -1}, "007", leftOnce + leftOnce},
        {Way::EditorOnly, true, nullptr, {4, 1}, "5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.way) << " " << c.permanent << " "
                                        << (c.typed ? c.typed : "-") << " to " << c.to.x());
        grid->setEditModePermanent(c.permanent);
        grid->setText(3, 1, u("5"));
        grid->setFocus();
        grid->setActiveCell(3, 1);
        if (c.typed) type(u(c.typed));
        ASSERT_TRUE(grid->isEditing());
        leaves.clear();
        if (c.way == Way::CommitTyping) grid->commitTyping();
        std::unique_ptr<QMessageBox> box;
        if (c.way == Way::Box) {
            box = std::make_unique<QMessageBox>(QMessageBox::Warning, u("box"),
                                                u("a required item"), QMessageBox::Ok);
            box->show();
            box->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        }
        // A move onto the cell where the cursor is moves nothing.
        grid->setActiveCell(3, 1);
        EXPECT_TRUE(grid->isEditing());
        grid->setActiveCell(c.to.x(), c.to.y());
        EXPECT_EQ(grid->text(3, 1), u(c.shown));
        EXPECT_EQ(leaves, c.left);
        EXPECT_EQ(grid->activeCol(), c.to.x());
        EXPECT_EQ(grid->activeRow(), c.to.y());
        box.reset();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

// A grid with the keyboard and no active cell keeps none when the keyboard
// comes back to its window: the next key goes nowhere. Tab into it makes
// its first cell active, as ever.
TEST_F(GridControlTest, AGridWithoutAnActiveCellKeepsNoneWhenTheKeyboardComesBack) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy leaves(grid, &GridControl::leaveCell);
    grid->setEditModePermanent(true);
    grid->setActiveCell(-1, -1);
    ASSERT_TRUE(awayToAnotherProgram());
    ASSERT_EQ(QApplication::focusWidget(), view());
    EXPECT_EQ(grid->activeCol(), -1);
    EXPECT_EQ(grid->activeRow(), -1);
    type(u("7"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->text(1, 1), u(""));
    EXPECT_EQ(leaves.count(), 0);

    other->setFocus();
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 1);
}

TEST_F(GridControlTest, EscTakesBackAnUnfinishedEditAndOtherwiseReachesTheWindow) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int leaves = 0;
    QShortcut leave(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(&leave, &QShortcut::activated, [&] { ++leaves; });
    grid->setComboCell(CellRange::cell(2, 1), {{u("1 男"), u("2 女")}});
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent);
        leaves = 0;
        grid->setEditModePermanent(permanent);
        grid->setText(1, 1, u("old"));
        grid->setActiveCell(1, 1);
        key(Qt::Key_Escape);  // nothing typed: the window's key
        EXPECT_EQ(leaves, 1);
        type(u("new"));
        key(Qt::Key_Escape);  // takes the typing back and stays
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(grid->text(1, 1), u("old"));
        EXPECT_EQ(grid->isEditing(), permanent);
        EXPECT_EQ(grid->activeCol(), 1);
        key(Qt::Key_Escape);
        EXPECT_EQ(leaves, 2);
        // An open list cell has nothing unfinished.
        grid->setActiveCell(2, 1);
        view()->edit(grid->model()->index(0, 1));
        ASSERT_TRUE(grid->isEditing());
        key(Qt::Key_Escape);
        EXPECT_EQ(leaves, 3);
    }
}

TEST_F(GridControlTest, OnlyTheGridWithTheFocusShowsItsActiveCell) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* second = new GridControl(&window, 2, 1);
    second->setGeometry(100, 205, 300, 34);
    second->show();
    for (GridControl* g : {grid, second}) g->setSelection(GridControl::Selection::None);
    // Whether a cell is drawn as the active one (in other than its white
    // back colour), looked at beside its text.
    const auto shownActive = [](GridControl* g, int col, int row) {
        const QRect cell = g->view()->visualRect(g->model()->index(row - 1, col - 1));
        const QImage drawn = g->view()->viewport()->grab().toImage();
        return drawn.pixelColor(cell.topLeft() + QPoint(2, 2)) != QColor(Qt::white);
    };
    grid->setActiveCell(1, 1);
    key(Qt::Key_Return);
    second->setFocus();
    second->setActiveCell(1, 1);
    EXPECT_FALSE(shownActive(grid, 2, 1));
    EXPECT_TRUE(shownActive(second, 1, 1));
    grid->setFocus();
    EXPECT_TRUE(shownActive(grid, 2, 1));
    EXPECT_FALSE(shownActive(second, 1, 1));
    // The cell the cursor left keeps nothing of it.
    grid->setActiveCell(3, 2);
    EXPECT_FALSE(shownActive(grid, 2, 1));
    EXPECT_TRUE(shownActive(grid, 3, 2));
}

TEST_F(GridControlTest, ComboEditorPicksAnItemAndClosesUp) {
    grid->setComboCell({1, 1, 1, 6}, {{u("1 男"), u("2 女")}});
    QList<QList<int>> closeUps;
    QObject::connect(grid, &GridControl::comboCloseUp, [&](int c, int r, bool picked) {
        closeUps.append({c, r, picked});
    });
    QSignalSpy changed(grid, &GridControl::changed);
    grid->setActiveCell(1, 2);
    view()->edit(grid->model()->index(1, 0));
    auto* box = view()->findChild<QComboBox*>(QStringLiteral("cellCombo"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    ASSERT_EQ(box->count(), 2);
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    EXPECT_EQ(grid->comboIndex(1, 2), 1);
    EXPECT_EQ(grid->text(1, 2), u("2 女"));
    EXPECT_EQ(closeUps, QList<QList<int>>({{1, 2, 1}}));
    EXPECT_EQ(changed.count(), 1);
    Q_EMIT box->activated(1);  // the same item again
    EXPECT_EQ(closeUps.last(), QList<int>({1, 2, 0}));
}

TEST_F(GridControlTest, TheListOfANarrowListCellShowsItsItemsWhole) {
    QStringList items;
    for (int i = 1; i <= 12; ++i) items << QStringLiteral("%1 その他の所得の種類").arg(i);
    grid->setComboCell({1, 1, 1, 6}, {items});
    grid->updateFormat({1, 1, 1, 6}, [](CellFormat& f) { f.listWidth = 1; });
    grid->setColumnWidth(1, 40);
    grid->setComboIndex(1, 1, 9);
    grid->setActiveCell(1, 1);
    view()->edit(grid->model()->index(0, 0));
    auto* box = view()->findChild<QComboBox*>(QStringLiteral("cellCombo"));
    ASSERT_NE(box, nullptr);
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    box->hidePopup();
}

TEST_F(GridControlTest, ButtonCellsAnswerClicksUnlessLocked) {
    grid->setButtonCell({1, 1, 1, 6}, u("削"));
    QList<QList<int>> clicks;
    QObject::connect(grid, &GridControl::buttonClicked, [&](int c, int r) {
        clicks.append({c, r});
    });
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(1, 3));
    EXPECT_EQ(clicks, QList<QList<int>>({{1, 3}}));
    grid->setLocked(CellRange::cell(1, 4), true);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCenter(1, 4));
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(GridControlTest, HeadingClickSortsUnlessTheScreenCancels) {
    const char* names[] = {"c", "a", "b"};
    for (int r = 0; r < 3; ++r) {
        grid->setText(1, r + 1, u(names[r]));
        grid->setText(2, r + 1, QString::number(r));
    }
    grid->setText(2, 0, u(" "));
    grid->setUserSortEnabled(true);
    QList<QList<int>> clicks;
    QObject::connect(grid, &GridControl::clicked, [&](int c, int r) { clicks.append({c, r}); });
    QObject::connect(grid, &GridControl::beforeUserSort, [&](int col, bool* cancel) {
        *cancel = grid->text(col, 0).trimmed().isEmpty();  // as the list screens refuse
    });
    QHeaderView* headings = view()->horizontalHeader();
    const auto clickHeading = [&](int col) {
        const int x =
            headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2;
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(x, headings->height() / 2));
    };
    const auto column = [&](int col) {
        QStringList texts;
        for (int r = 1; r <= 3; ++r) texts << grid->text(col, r);
        return texts.join(u',');
    };
    clickHeading(2);
    EXPECT_EQ(clicks.last(), QList<int>({2, 0}));
    EXPECT_EQ(column(1), u("c,a,b"));
    clickHeading(1);
    EXPECT_EQ(column(1), u("a,b,c"));
    EXPECT_EQ(column(2), u("1,2,0"));
    clickHeading(1);
    EXPECT_EQ(column(1), u("c,b,a"));
    EXPECT_EQ(grid->text(1, 4), u(""));  // rows without data stay below
}

TEST_F(GridControlTest, TextTipsComeFromTheScreenOrTheCell) {
    grid->setCellTip(1, 1, u("own tip"));
    EXPECT_EQ(grid->tipFor(1, 1)->text, u("own tip"));
    EXPECT_FALSE(grid->tipFor(2, 1));
    QObject::connect(grid, &GridControl::textTipRequested, [](int c, int r, TextTip* tip) {
        if (r == 0 && c > 0) {
            tip->text = u("保険者番号にてソート");
            tip->show = true;
            tip->multiLine = 2;
        } else if (c == 1) {
            tip->show = false;
        }
    });
    ASSERT_TRUE(grid->tipFor(2, 0));
    EXPECT_EQ(grid->tipFor(2, 0)->text, u("保険者番号にてソート"));
    EXPECT_EQ(grid->tipFor(2, 0)->multiLine, 2);
    EXPECT_FALSE(grid->tipFor(1, 1));
    grid->setTextTipsEnabled(false);
    EXPECT_FALSE(grid->tipFor(2, 0));
}

TEST_F(GridControlTest, BlocksAreSelectedOneOrManyAtATime) {
    grid->selectBlock({1, 1, 2, 2});
    grid->selectBlock({3, 4, 3, 6});
    EXPECT_EQ(grid->selectedBlocks(), QList<CellRange>({{3, 4, 3, 6}}));
    grid->setAllowMultiBlocks(true);
    for (int row = 1; row <= 3; ++row) grid->selectBlock(CellRange::cell(1, row));
    EXPECT_EQ(grid->selectedBlocks().size(), 4);
    for (const CellRange& block : grid->selectedBlocks()) grid->setBackColor(block, 8454143);
    EXPECT_EQ(grid->backColor(1, 2), 8454143);
    EXPECT_EQ(grid->backColor(2, 2), colors::White);
    grid->clearSelection();
    EXPECT_FALSE(grid->isBlockSelected());
}

TEST_F(GridControlTest, ReDrawOffBatchesTheRepaint) {
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    grid->setReDraw(false);
    EXPECT_FALSE(view()->updatesEnabled());
    for (int row = 1; row <= 6; ++row) grid->setText(3, row, QString::number(row));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(grid->text(3, 6), u("6"));  // the cells hold their texts meanwhile
    grid->setReDraw(true);
    EXPECT_TRUE(view()->updatesEnabled());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(GridControlTest, ScrollsACellToTheTopLeftAsFarAsItCan) {
    grid->setMaxRows(40);
    grid->setMaxCols(20);
    const int shown = grid->visibleRowCount();
    EXPECT_GT(shown, 2);
    grid->scrollToCell(3, 10);
    EXPECT_EQ(grid->topRow(), 10);
    EXPECT_EQ(grid->leftCol(), 3);
    grid->scrollToCell(1, 40);
    EXPECT_EQ(grid->topRow(), 40 - shown + 1);
}

TEST_F(GridControlTest, HeadingsTakeTheirRowsAndTheCornerFollows) {
    grid->setHeadingRowCount(3);
    grid->setRowHeight(0, 20);
    grid->setRowHeight(kHeading + 1, 30);
    grid->setColumnWidth(0, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowHeight(kHeading + 2), grid->rowHeight(1));
    EXPECT_EQ(view()->horizontalHeader()->height(), 50 + grid->rowHeight(1));
    EXPECT_EQ(view()->verticalHeader()->width(), 50);
    auto* corner = view()->findChild<QWidget*>(QStringLiteral("gridCorner"));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->size(), QSize(50, 50 + grid->rowHeight(1)));
    grid->setHeadingRowCount(0);
    EXPECT_TRUE(view()->horizontalHeader()->isHidden());
}

}  // namespace
}  // namespace grid
