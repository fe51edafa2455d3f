#include "GridView.h"

#include "HeadingView.h"
#include "grid/GridControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace grid {

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, GridControl& grid)
    : QItemSelectionModel(model), m_grid(grid) {}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index,
                                         QItemSelectionModel::SelectionFlags command) {
    const QModelIndex old = currentIndex();
    m_cancelled = false;
    if (index != old) {
        const auto colOf = [](const QModelIndex& i) { return i.isValid() ? i.column() + 1 : -1; };
        const auto rowOf = [](const QModelIndex& i) { return i.isValid() ? i.row() + 1 : -1; };
        if (!m_grid.approveMove(colOf(old), rowOf(old), colOf(index), rowOf(index))) {
            m_cancelled = true;
            return;
        }
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

GridView::GridView(GridControl& grid) : QTableView(&grid), m_grid(grid) {
    setObjectName(QStringLiteral("gridView"));
    setModel(grid.model());
    m_selection = new GridSelectionModel(grid.model(), grid);
    setSelectionModel(m_selection);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
}

void GridView::goNext(bool back) {
    const QModelIndex next = moveCursor(back ? MovePrevious : MoveNext, Qt::NoModifier);
    // Selects as the grid's selection mode does (a grid without selection
    // keeps no cell selected behind the cursor).
    if (next.isValid()) selectionModel()->setCurrentIndex(next, selectionCommand(next));
}

void GridView::commitAndGoNext(QWidget* editor) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::EditNextItem);
}

void GridView::openPermanentEditor() {
    const QModelIndex current = currentIndex();
    if (!m_grid.editModePermanent() || state() == EditingState || !current.isValid()) return;
    if (!(model()->flags(current) & Qt::ItemIsEditable)) return;
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) return;
    edit(current);
}

bool GridView::event(QEvent* event) {
    // Keys reach the grid's handlers before Qt turns Tab into a focus move.
    // An open editor has had them already (CellDelegate::eventFilter).
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!isKey || QApplication::focusWidget() != this) return QTableView::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_grid.keyEvent(key)) return true;
    if (event->type() == QEvent::KeyPress &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        goNext(key->modifiers() & Qt::ShiftModifier);
        return true;
    }
    // A typed key that opens an editor is passed on to it: it was reported.
    m_grid.m_reportedKey = key;
    const bool done = QTableView::event(event);
    m_grid.m_reportedKey = nullptr;
    return done;
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) m_grid.showTip(index.column() + 1, index.row() + 1, help->globalPos());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    // The keyboard coming back to the window leaves a grid without an
    // active cell as it was, so that the next key goes nowhere, as before.
    // Qt makes the first cell current when a view without one gets the
    // keyboard, except by a click: the view is told of a click.
    if (event->reason() == Qt::ActiveWindowFocusReason && !currentIndex().isValid()) {
        QFocusEvent asClicked(QEvent::FocusIn, Qt::MouseFocusReason);
        QTableView::focusInEvent(&asClicked);
        return;
    }
    QTableView::focusInEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    // A move that the leave-cell event cancelled keeps the selection too.
    if (m_selection->lastMoveCancelled() && before.isValid())
        selectionModel()->select(before, QItemSelectionModel::ClearAndSelect);
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
    // Text from an input method on a cell without an editor opens one and
    // is its first typing, as a typed key is (Qt would open it empty).
    const bool text = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    if (text && state() != EditingState && edit(currentIndex(), AnyKeyPressed, event)) {
        if (QWidget* editor = indexWidget(currentIndex())) QApplication::sendEvent(editor, event);
        return;
    }
    QTableView::inputMethodEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    openPermanentEditor();
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab out of an editor moves like Tab on a cell, through the leave-cell
    // event; the next cell opens for editing only in permanent edit mode.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor,
                            next || previous ? QAbstractItemDelegate::SubmitModelCache : hint);
    if (next || previous) goNext(previous);
    openPermanentEditor();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) m_grid.syncCorner();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    m_grid.syncCorner();
}

}  // namespace grid
