// Walks a shown screen as a keyboard user and an assistive tool do: every
// control that takes the focus must be found by its control name and
// announced by a name, the window by its heading, and Tab and Shift+Tab
// must visit the controls in the order the screen's design gives.
#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QAccessibleInterface;
class QRect;
class QWidget;

namespace ostrand::test {

// What a tool announces for a control: the caption tied to it (a list
// box's own name is its chosen entry on this platform), else its name.
QString announcedName(QAccessibleInterface* control);

// The control name of the widget holding the focus: a grid's for its
// table and cell editors, the owner's for Qt's inner parts.
QString controlName(const QWidget* focus);

// Succeeds when the window announces `heading` and every visible control
// that takes the focus by Tab has a control name and an announced name (a
// grid its control name); else lists the faults.
::testing::AssertionResult announcesEveryControl(QWidget& window, const QString& heading);

// The controls the focus enters, from the control named `from`, pressing
// Tab (Shift+Tab when `backwards`) until it is back there; a grid that
// Tab walks cell by cell counts once.
QStringList tabWalk(QWidget& window, const QString& from, bool backwards = false);

// Succeeds when Tab walks the window's controls in `order`, round to the
// first, and Shift+Tab walks them back.
::testing::AssertionResult walksInOrder(QWidget& window, const QStringList& order);

// Presses Tab from the focus until the control named `name` holds it, a
// grid passed in one press as in tabWalk; false when it never comes.
bool tabTo(const QString& name);

// Succeeds when the whole of a shown control can be seen: inside each
// widget holding it up to its window, and inside the available area of its
// screen.
::testing::AssertionResult whollyInSight(const QWidget& control);
// The same for `part` of the control, in its coordinates (a grid's cell in
// its table's viewport).
::testing::AssertionResult whollyInSight(const QWidget& control, const QRect& part);

// Succeeds when Tab, from the focus, brings the focus to each control of
// `order` in turn, each wholly in sight as it comes.
::testing::AssertionResult tabsThroughInSight(QWidget& window, const QStringList& order);

// The scroll bars of a window that scrolls at their starts, or their ends.
void scrollWindow(QWidget& window, bool toEnd);

// Succeeds when each key that `list`, in a window that scrolls, passes on
// at its ends (↑ and PgUp on its first row, ↓ and PgDn on its last) leaves
// the cursor, the focus and the window's view where they were. Before each
// key the row's cell in `column` is clicked, the view showing it where the
// key would scroll the view away from it: at the view's top for ↑ and PgUp,
// at its foot for ↓ and PgDn. Else names the keys that moved anything.
::testing::AssertionResult keysAtTheEndsLeaveTheView(QAbstractItemView& list, int column);

}  // namespace ostrand::test
