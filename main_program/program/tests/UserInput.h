// Clicks and keys as a user gives them, on controls a screen names: buttons,
// the cells of its grids and the items of its list boxes. A control that is
// missing, hidden or shut is a failure of the step.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

class QListWidget;

namespace grid {
class GridControl;
}

namespace ostrand::test {

// Thrown, after the failure is recorded, when a control a step needs is
// not there or cannot be used: the step goes no further.
struct StepFailed {};

// The screen's control of that object name.
template <typename T>
T& control(QWidget& screen, const char* name) {
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        ADD_FAILURE() << screen.objectName().toStdString() << " has no " << name;
        throw StepFailed{};
    }
    return *found;
}

// Clicks the button once it is shown and usable.
void press(QWidget& screen, const char* button);
// Clicks a cell of a grid.
void clickCell(grid::GridControl& grid, int col, int row);
// Clicks a cell and types `text` over what it held, then leaves it by Tab.
void typeIntoCell(grid::GridControl& grid, int col, int row, const QString& text);
// Clicks a list cell and picks its item by typing the item's code, the
// text before its blank ("1" of "1 課税世帯").
void chooseInCell(grid::GridControl& grid, int col, int row, const QString& code);
// Clicks the item of a list box whose tip is `tip`.
void clickItem(QListWidget& list, const QString& tip);

}  // namespace ostrand::test
