// An entry form whose window goes from screen to screen on the test
// screens: from the desk's monitor, where the form fits, to a laptop's,
// where it scrolls, and back. Keys are typed as the window system hands
// them over: to the window that has the keyboard, which gives them to the
// control it holds the focus on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyCombination>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <initializer_list>

#include "ScreenWalk.h"
#include "TestScreens.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"

namespace ostrand::entry::test {

// The form's window taken to `to`, as the window system takes it there.
inline void moveTo(QWidget& form, QScreen& to) { form.windowHandle()->setScreen(&to); }

// Keys typed on the keyboard, to the window that has it.
inline void typeKeys(std::initializer_list<QKeyCombination> keys) {
    for (const QKeyCombination key : keys)
        if (QWindow* focused = QGuiApplication::focusWindow())
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
}

// A click on the cell (`col`, `row`) of `grid`, scrolled into sight first
// where the form scrolls.
inline void clickCell(grid::GridControl& grid, int col, int row) {
    if (auto* area = grid.window()->findChild<QScrollArea*>()) area->ensureWidgetVisible(&grid);
    QTableView* view = grid.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid.model()->index(row - 1, col - 1)).center());
}

// Succeeds when Tab and Shift+Tab walk `order` (ostrand::test::walksInOrder)
// on the form shown on the desk's screen, and after each of `trips` trips
// of its window to the laptop's screen and back, on either screen.
inline ::testing::AssertionResult walksThroughScreenTrips(QWidget& form, const QStringList& order,
                                                          int trips) {
    QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
    QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
    if (laptop == nullptr || desk == nullptr)
        return ::testing::AssertionFailure() << "not on the test screens";
    if (form.screen() != desk) return ::testing::AssertionFailure() << "not on the desk's screen";
    if (auto walked = ostrand::test::walksInOrder(form, order); !walked)
        return walked << " (as opened)";
    for (int trip = 1; trip <= trips; ++trip) {
        for (QScreen* to : {laptop, desk}) {
            moveTo(form, *to);
            if (auto walked = ostrand::test::walksInOrder(form, order); !walked)
                return walked << " (trip " << trip << ", on " << to->name().toStdString() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The last input cell (`col`, `row`) of `grid`, whose Return leaves it, as
// a clerk types into it.
struct LastCell {
    grid::GridControl& grid;
    int col, row;

    // The cell has the keyboard, its editor open.
    bool hasKeys() const {
        return grid.isAncestorOf(QApplication::focusWidget()) && grid.activeCol() == col &&
               grid.activeRow() == row && grid.isEditing();
    }
    // Clicked, then F2, "7" and Return: the cell holds 7 and the keyboard
    // has left the grid.
    void typeSevenAndLeave(const char* what) const {
        clickCell(grid, col, row);
        typeKeys({Qt::Key_F2, Qt::Key_7, Qt::Key_Return});
        EXPECT_EQ(grid.text(col, row), QStringLiteral("7")) << what;
        EXPECT_FALSE(grid.isAncestorOf(QApplication::focusWidget())) << what;
    }
    // "5" and Return, typed while the cell has the keys, store 5 there and
    // leave it as Return did.
    void storeFive(const char* what) const {
        ASSERT_TRUE(hasKeys())
            << what << ": the focus is on "
            << ostrand::test::controlName(QApplication::focusWidget()).toStdString();
        typeKeys({Qt::Key_5, Qt::Key_Return});
        EXPECT_EQ(grid.text(col, row), QStringLiteral("5")) << what;
        EXPECT_FALSE(grid.isAncestorOf(QApplication::focusWidget())) << what;
    }
};

// The last input cell (`col`, `row`) of `grid` on the form shown on the
// desk's screen keeps its keys while the window goes to the laptop's screen
// and back, twice: left by Return, the cell is come back to by Shift+Tab,
// and, left by Return again and clicked, it goes through the window's move;
// either way "5" and Return store 5 there and leave it as Return did.
inline void expectLastCellKeepsItsKeys(QWidget& form, grid::GridControl& grid, int col, int row) {
    QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
    QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
    if (laptop == nullptr || desk == nullptr) GTEST_SKIP() << "not on the test screens";
    ASSERT_EQ(form.screen(), desk);
    const LastCell cell{grid, col, row};
    for (QScreen* to : {laptop, desk, laptop, desk}) {
        SCOPED_TRACE(testing::Message() << "to " << to->name().toStdString());
        cell.typeSevenAndLeave("Shift+Tab");
        typeKeys({QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
        cell.storeFive("back by Shift+Tab");
        cell.typeSevenAndLeave("the move");
        clickCell(grid, col, row);
        moveTo(form, *to);
        ASSERT_EQ(form.findChild<QScrollArea*>() != nullptr, to == laptop);
        cell.storeFive("through the move");
    }
}

// The last input cell (`col`, `row`) of `grid` on the form shown on the
// desk's screen keeps its keys on the small screen, in each of `trips`
// trips of the window from the desk's screen to the laptop's, on to the
// small one and back to the desk's: on the laptop's screen the cell,
// typed into and left by Return to the control named `returnGoesTo`, is
// clicked again and goes through the window's move to the small screen,
// where "5" and Return store 5 there, and Shift+Tab from `returnGoesTo`
// comes back to it.
inline void expectLastCellKeepsItsKeysOnTheSmallScreen(QWidget& form, grid::GridControl& grid,
                                                       int col, int row,
                                                       const QString& returnGoesTo, int trips) {
    using ostrand::test::controlName;
    QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
    QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
    QScreen* small = ostrand::test::testScreen(ostrand::test::kSmallScreen);
    if (laptop == nullptr || desk == nullptr || small == nullptr)
        GTEST_SKIP() << "not on the test screens";
    ASSERT_EQ(form.screen(), desk);
    const LastCell cell{grid, col, row};
    for (int trip = 1; trip <= trips; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        moveTo(form, *laptop);
        ASSERT_NE(form.findChild<QScrollArea*>(), nullptr);
        cell.typeSevenAndLeave("on the laptop's screen");
        EXPECT_EQ(controlName(QApplication::focusWidget()), returnGoesTo);
        clickCell(grid, col, row);
        moveTo(form, *small);
        cell.storeFive("through the move to the small screen");
        EXPECT_EQ(controlName(QApplication::focusWidget()), returnGoesTo);
        typeKeys({QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
        EXPECT_TRUE(cell.hasKeys()) << "back by Shift+Tab on the small screen";
        moveTo(form, *desk);
        ASSERT_EQ(form.findChild<QScrollArea*>(), nullptr);
    }
}

}  // namespace ostrand::entry::test
