/*
 * Checks a live window through Qt's focus, accessibility and geometry. The walking functions send
 * Tab presses to the widget that holds the focus and read the outcome back as a control name, so
 * controlName decides what counts as one stop. When the focus enters a grid, the grid's cursor is
 * first moved to the cell Tab leaves it from, which keeps long lists from using up the presses. No
 * state is kept between calls: tabTo and tabsThroughInSight go on from the focus as they find it,
 * while tabWalk activates the window and sets the focus itself.
 */
#include "ScreenWalk.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>

#include "QtValuePrinting.h"
#include "grid/GridControl.h"

namespace ostrand::test {
namespace {

// Far more presses than any screen has stops: a walk that never comes
// back to where it began ends here.
constexpr int kMaxPresses = 400;

// The search starts at `w` itself and climbs, so a grid, its table and a cell editor all give the
// same grid. A null `w` gives null.
const grid::GridControl* gridOf(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (const auto* g = qobject_cast<const grid::GridControl*>(w)) return g;
    return nullptr;
}

// Puts a grid's cursor on the cell Tab (or Shift+Tab) leaves it from, so
// that a long list is passed in one press as a user would pass it.
void toLeavingCell(const grid::GridControl* g, bool backwards) {
    QTableView* view = g->view();
    const QAbstractItemModel* model = view->model();
    if (model == nullptr || model->rowCount() == 0) return;
    // Hidden columns cannot hold the cursor, so the search steps inwards from the edge. With five
    // columns of which column 4 is hidden, a forward walk starts at 4 and settles on 3. When all
    // are hidden it runs out of range and the cursor stays where it is.
    int column = backwards ? 0 : model->columnCount() - 1;
    const int step = backwards ? 1 : -1;
    while (column >= 0 && column < model->columnCount() && view->isColumnHidden(column))
        column += step;
    const int row = backwards ? 0 : model->rowCount() - 1;
    if (column >= 0 && column < model->columnCount())
        view->setCurrentIndex(model->index(row, column));
}

// Qt gives the helper widgets inside its own controls, such as a scroll area's viewport, object
// names with this prefix.
bool isInnerPart(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

QString joined(const QStringList& names) { return names.join(QLatin1String(", ")); }

// On entering a grid: its cursor on the cell Tab leaves it from.
void enterFocus(bool backwards) {
    if (const grid::GridControl* g = gridOf(QApplication::focusWidget()))
        toLeavingCell(g, backwards);
}

// Presses Tab (Shift+Tab when `backwards`) on the focus.
void pressTab(bool backwards) {
    // Qt reports Shift+Tab as a key of its own, Backtab, together with the Shift modifier. There
    // must be a focus widget to take the key, so both walks test for one before they call this.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
}

}  // namespace

QString announcedName(QAccessibleInterface* control) {
    // The first related label that is static text wins; a relation to anything else, such as a
    // group box, is passed over.
    for (const auto& [label, relation] : control->relations(QAccessible::Label))
        if (label->role() == QAccessible::StaticText) return label->text(QAccessible::Name);
    return control->text(QAccessible::Name);
}

QString controlName(const QWidget* focus) {
    if (focus == nullptr) return QStringLiteral("(no focus)");
    // The grid is looked for first, because the table or editor inside it that really holds the
    // focus has a name of its own or none.
    if (const grid::GridControl* g = gridOf(focus)) return g->objectName();
    while (isInnerPart(focus) && focus->parentWidget() != nullptr) focus = focus->parentWidget();
    return focus->objectName();
}

::testing::AssertionResult announcesEveryControl(QWidget& window, const QString& heading) {
    if (!window.isVisible()) window.show();
    QStringList faults;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    // A window without an accessible interface counts as having an empty name, so it fails against
    // any heading that is not empty.
    const QString windowName = root != nullptr ? root->text(QAccessible::Name) : QString();
    if (windowName != heading) faults << QStringLiteral("window is called \"%1\"").arg(windowName);
    QSet<const QWidget*> seen;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // findChildren also returns the contents of dialogs parented to this window; comparing
        // window() keeps them out. isVisibleTo leaves out controls on hidden pages.
        if (w->window() != &window || !w->isVisibleTo(&window) || isInnerPart(w)) continue;
        // Strong and wheel focus include the Tab bit, click focus does not. A widget with a focus
        // proxy hands the focus on, and the proxy is checked in its own right if it is a child
        // here.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() != nullptr) continue;
        if (const grid::GridControl* g = gridOf(w)) {
            // A grid can turn up several times, through itself, its table and other parts that
            // take Tab. It is judged at the first and skipped after that.
            if (seen.contains(g)) continue;
            seen.insert(g);
            if (g->objectName().isEmpty() || g->accessibleName() != g->objectName() ||
                g->view()->accessibleName() != g->objectName())
                faults << QStringLiteral("grid \"%1\" is announced as \"%2\"")
                              .arg(g->objectName(), g->view()->accessibleName());
            continue;
        }
        // The class name is put in front because the control name may be the very thing that is
        // empty.
        const QString where =
            QStringLiteral("%1 \"%2\"")
                .arg(QLatin1String(w->metaObject()->className()), w->objectName());
        if (w->objectName().isEmpty()) faults << where + QStringLiteral(" has no control name");
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        if (control == nullptr || announcedName(control).isEmpty())
            faults << where + QStringLiteral(" is announced without a name");
    }
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << joined(faults).toStdString();
}

QStringList tabWalk(QWidget& window, const QString& from, bool backwards) {
    QWidget* start = window.findChild<QWidget*>(from);
    // Failures come back as a bracketed entry in the list, so a comparison with the expected order
    // fails and prints the reason.
    if (start == nullptr) return {QStringLiteral("(no control %1)").arg(from)};
    if (!window.isVisible()) window.show();
    window.activateWindow();
    // The window system activates a window some time after the request, and the focus widget is
    // only dependable once it has, so the walk waits here.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        return {QStringLiteral("(window not active)")};
    start->setFocus(Qt::TabFocusReason);
    // The walk begins with the control that really took the focus, which is another one than
    // `from` when that has a focus proxy.
    QStringList visited{controlName(QApplication::focusWidget())};
    enterFocus(backwards);
    for (int press = 0; press < kMaxPresses; ++press) {
        if (QApplication::focusWidget() == nullptr) {
            visited << controlName(nullptr);
            return visited;
        }
        pressTab(backwards);
        const QString name = controlName(QApplication::focusWidget());
        // The focus moved inside the same control, for example from cell to cell, which is no new
        // stop.
        if (name == visited.last()) continue;
        // Back at the start, which is not listed twice: with controls A, B and C the presses give
        // B, C, A and the result is A, B, C.
        if (name == visited.first()) return visited;
        // A return to a stop other than the first is a ring that never leads home. The repeated
        // name is kept at the end to show it: A, B, C, B.
        const bool again = visited.contains(name);
        visited << name;
        if (again) return visited;
        enterFocus(backwards);
    }
    // The presses ran out before any stop came round again, so the entry names the last control
    // entered.
    visited << QStringLiteral("(kept in %1)").arg(visited.last());
    return visited;
}

bool tabTo(const QString& name) {
    QString last;
    for (int press = 0; press < kMaxPresses; ++press) {
        if (QApplication::focusWidget() == nullptr) return false;
        // The name is compared before the key is pressed, so a control that already has the focus
        // is found without a press.
        const QString now = controlName(QApplication::focusWidget());
        if (now == name) return true;
        // A changed name means a control was just entered. On later presses inside the same grid
        // the cursor is left where Tab took it.
        if (now != last) enterFocus(false);
        last = now;
        pressTab(false);
    }
    return false;
}

::testing::AssertionResult whollyInSight(const QWidget& control) {
    return whollyInSight(control, control.rect());
}

::testing::AssertionResult whollyInSight(const QWidget& control, const QRect& part) {
    // The part is added only when it is not the whole control, giving for instance `list 80x20 at
    // (0, 0)`.
    const std::string name = control.objectName().toStdString() +
                             (part == control.rect() ? "" : " " + ::testing::PrintToString(part));
    if (!control.isVisible()) return ::testing::AssertionFailure() << name << " is not shown";
    if (!control.rect().contains(part))
        return ::testing::AssertionFailure() << name << " is cut off by its control ("
                                             << ::testing::PrintToString(control.rect()) << ")";
    // The climb includes the window and stops there, since a dialog is not held by the window it
    // was opened from.
    for (const QWidget* holder = control.parentWidget(); holder != nullptr;
         holder = holder->isWindow() ? nullptr : holder->parentWidget()) {
        // The part in the holder's coordinates, to compare with its rect. In a holder 100 wide, a
        // part 20 wide at x = 90 covers 90 to 109 and is cut off, as the holder ends at 99.
        const QRect there(control.mapTo(holder, part.topLeft()), part.size());
        if (!holder->rect().contains(there))
            return ::testing::AssertionFailure()
                   << name << " (" << ::testing::PrintToString(there) << ") is cut off by "
                   << holder->metaObject()->className() << " \""
                   << holder->objectName().toStdString() << "\" ("
                   << ::testing::PrintToString(holder->rect()) << ")";
    }
    const QRect onScreen(control.mapToGlobal(part.topLeft()), part.size());
    // The available area leaves out space the desktop keeps for panels, and uses the same global
    // coordinates as `onScreen`.
    const QRect area = control.screen()->availableGeometry();
    if (!area.contains(onScreen))
        return ::testing::AssertionFailure()
               << name << " (" << ::testing::PrintToString(onScreen)
               << ") lies outside the screen's area (" << ::testing::PrintToString(area) << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult tabsThroughInSight(QWidget& window, const QStringList& order) {
    for (const QString& stop : order) {
        // Each search goes on from the stop before. Controls in between are passed without a
        // fault, so this does not prove the exact order; walksInOrder does.
        if (!tabTo(stop))
            return ::testing::AssertionFailure() << "Tab never reaches " << stop.toStdString();
        // tabTo follows the focus of the whole application, so the named control must still be
        // found in this window.
        auto* control = window.findChild<QWidget*>(stop);
        if (control == nullptr)
            return ::testing::AssertionFailure() << "no control " << stop.toStdString();
        if (::testing::AssertionResult inSight = whollyInSight(*control); !inSight) return inSight;
    }
    return ::testing::AssertionSuccess();
}

void scrollWindow(QWidget& window, bool toEnd) {
    // The first QScrollArea counts. Tables and lists do not match, as they derive from
    // QAbstractScrollArea only.
    if (auto* area = window.findChild<QScrollArea*>())
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            bar->setValue(toEnd ? bar->maximum() : bar->minimum());
}

::testing::AssertionResult keysAtTheEndsLeaveTheView(QAbstractItemView& list, int column) {
    QWidget& window = *list.window();
    auto* area = window.findChild<QScrollArea*>();
    if (area == nullptr) return ::testing::AssertionFailure() << "the window does not scroll";
    QScrollBar& down = *area->verticalScrollBar();
    QScrollBar& across = *area->horizontalScrollBar();
    const struct {
        Qt::Key key;
        bool lastRow;
        const char* name;
    } keys[] = {{Qt::Key_Up, false, "Up on the first row"},
                {Qt::Key_PageUp, false, "PgUp on the first row"},
                {Qt::Key_Down, true, "Down on the last row"},
                {Qt::Key_PageDown, true, "PgDn on the last row"}};
    std::string faults;
    for (const auto& k : keys) {
        const QModelIndex cell =
            list.model()->index(k.lastRow ? list.model()->rowCount() - 1 : 0, column);
        list.scrollTo(cell);
        // The list has scrolled itself to the cell; what lies inside its viewport is the part that
        // can be clicked.
        const QRect shown = list.visualRect(cell) & list.viewport()->rect();
        const QRect there(list.viewport()->mapTo(area->widget(), shown.topLeft()), shown.size());
        const QSize view = area->viewport()->size();
        // Scroll values are offsets into the area's widget. For a row covering 480 to 499 and a
        // view 200 high, 499 + 1 - 200 = 300 puts the row at the view's foot; for the first row
        // its top is the offset.
        down.setValue(k.lastRow ? there.bottom() + 1 - view.height() : there.top());
        // Moves sideways no more than needed to show the cell. With the bar at 0, a view 200 wide
        // and a cell from 250 to 349, the inner maximum gives 150. The cap at the left edge keeps
        // the start of a cell wider than the view in sight.
        across.setValue(
            std::min(there.left(), std::max(across.value(), there.right() + 1 - view.width())));
        // With the bar already at its end the key could not move the view, so an unmoved view
        // would prove nothing; that is reported as a fault.
        if (down.value() == (k.lastRow ? down.maximum() : down.minimum())) {
            faults += std::string("; ") + k.name + ": the view cannot scroll past the row";
            continue;
        }
        // The click goes to the native window in window coordinates, so Qt picks the widget under
        // it as for a real mouse.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          list.viewport()->mapTo(&window, shown.center()));
        const QWidget* focus = QApplication::focusWidget();
        // The focus may sit on the list or on a widget inside it, such as a cell editor.
        if (list.currentIndex() != cell || focus == nullptr ||
            (focus != &list && !list.isAncestorOf(focus))) {
            faults += std::string("; ") + k.name + ": the click does not take the row";
            continue;
        }
        const QPoint before(across.value(), down.value());
        QTest::keyClick(QApplication::focusWidget(), k.key);
        const QPoint after(across.value(), down.value());
        if (after != before)
            faults += std::string("; ") + k.name + ": the view moved from " +
                      ::testing::PrintToString(before) + " to " + ::testing::PrintToString(after);
        if (list.currentIndex() != cell || QApplication::focusWidget() != focus)
            faults += std::string("; ") + k.name + ": the cursor or the focus moved";
    }
    if (faults.empty()) return ::testing::AssertionSuccess();
    // Each fault was added with a leading "; ", so the first two characters are dropped.
    return ::testing::AssertionFailure() << faults.substr(2);
}

::testing::AssertionResult walksInOrder(QWidget& window, const QStringList& order) {
    const QStringList forward = tabWalk(window, order.first());
    // Shift+Tab starts at the same control and then goes from the end: A, B, C becomes A, C, B.
    // `order` must not be empty, as its first name starts both walks.
    QStringList back{order.first()};
    for (qsizetype i = order.size() - 1; i > 0; --i) back << order[i];
    const QStringList backward = tabWalk(window, order.first(), true);
    if (forward == order && backward == back) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab walks " << joined(forward).toStdString()
                                         << "; Shift+Tab walks " << joined(backward).toStdString();
}

}  // namespace ostrand::test
