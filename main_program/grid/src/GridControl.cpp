/*
 * Joins a sheet of cells to a Qt table view, its model, two heading views and a corner widget, and
 * reports what the user does as signals. Callers count data columns and rows from 1, with column 0
 * for the row headings, while Qt counts from 0, so positions shift by one on the way in and out.
 * Changes in the sheet reach the view through the model. Cursor moves are put to approveMove
 * first, where a leaveCell handler can refuse them, and keys go through keyEvent before Qt acts on
 * them.
 */
#include "grid/GridControl.h"

#include "CellDelegate.h"
#include "GridView.h"
#include "HeadingView.h"
#include "grid/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace grid {

GridControl::GridControl(QWidget* parent, int cols, int rows)
    : QWidget(parent), CellSheet(cols, rows) {
    // The model has to exist before the view, whose constructor asks the grid for it.
    m_model = new GridModel(*this, this);
    m_view = new GridView(*this);
    m_columnHeadings = new HeadingView(Qt::Horizontal, *this, m_view);
    m_view->setHorizontalHeader(m_columnHeadings);
    m_rowHeadings = new HeadingView(Qt::Vertical, *this, m_view);
    m_view->setVerticalHeader(m_rowHeadings);
    m_rowHeadings->setMinimumSectionSize(1);
    m_rowHeadings->setDefaultSectionSize(fontMetrics().height() + 6);
    // Installing the headings can already make the view update its geometry and call syncCorner,
    // which does nothing until this pointer is set.
    m_corner = new HeadingCorner(*this, m_view);
    m_delegate = new CellDelegate(*this, m_view);
    m_view->setItemDelegate(m_delegate);
    m_headingFont = font();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setSelection(Selection::Single);

    connect(m_model, &GridModel::cellEdited, this, &GridControl::changed);
    connect(m_model, &GridModel::headingsUpdated, this, &GridControl::syncHeadings);
    connect(m_view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT clicked(i.column() + 1, i.row() + 1); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT doubleClicked(i.column() + 1, i.row() + 1); });
    // The application-wide signal is used because focus also moves to cell editors and popups,
    // which the grid's own focus events would not show.
    connect(qApp, &QApplication::focusChanged, this, &GridControl::focusMoved);
    syncHeadings();
}

// The focus signal is cut first: deleting a view that has the focus moves it, and focusMoved would
// then use a view that is being destroyed.
GridControl::~GridControl() {
    // The view and the model read the sheet: they go before it does.
    disconnect(qApp, nullptr, this, nullptr);
    // Left to QWidget, these children would be deleted only after the CellSheet base had gone, yet
    // the model's destructor still calls the sheet.
    delete m_view;
    delete m_model;
}

QTableView* GridControl::view() const { return m_view; }

// --- drawing -----------------------------------------------------------------

void GridControl::setReDraw(bool on) {
    if (on == m_reDraw) return;
    m_reDraw = on;
    // When drawing comes back on, the model sends its merged change while the view is still not
    // painting, so one repaint covers it.
    m_model->setDeferred(!on);
    m_view->setUpdatesEnabled(on);
}

// --- sizes -------------------------------------------------------------------

void GridControl::setColumnWidth(int col, int pixels) {
    // Column 0 is the strip of row headings. Its width is kept here rather than in the view, and a
    // width of 0 makes syncHeadings hide the strip.
    if (col == 0) {
        m_rowHeadingWidth = std::max(pixels, 0);
        syncHeadings();
    } else if (col >= 1 && col <= maxCols()) {
        m_view->setColumnWidth(col - 1, pixels);
    }
}

int GridControl::columnWidth(int col) const {
    return col == 0 ? m_rowHeadingWidth : m_view->columnWidth(col - 1);
}

void GridControl::setColumnHidden(int col, bool hidden) {
    if (col >= 1 && col <= maxCols()) m_view->setColumnHidden(col - 1, hidden);
}

void GridControl::setRowHeight(int row, int pixels) {
    if (row >= 1 && row <= maxRows()) {
        m_view->setRowHeight(row - 1, pixels);
        return;
    }
    // Rows outside the data may be heading rows; a negative index means the row is neither, and
    // the call is ignored.
    const int k = headingIndex(row);
    if (k < 0) return;
    while (m_headingHeights.size() <= k) m_headingHeights.append(0);
    // An entry of 0 means no height of its own. Setting heading 2 first leaves entries 0 and 1 at
    // 0, and headingHeight gives those the default section size.
    m_headingHeights[k] = pixels;
    syncHeadings();
}

int GridControl::rowHeight(int row) const {
    if (row >= 1 && row <= maxRows()) return m_view->rowHeight(row - 1);
    const int k = headingIndex(row);
    return k < 0 ? 0 : headingHeight(k);
}

void GridControl::setDefaultRowHeight(int pixels) {
    m_rowHeadings->setDefaultSectionSize(pixels);
    syncHeadings();
}

void GridControl::setHeadingFont(const QFont& font) {
    m_headingFont = font;
    syncHeadings();
}

int GridControl::headingHeight(int k) const {
    return k < m_headingHeights.size() && m_headingHeights[k] > 0
               ? m_headingHeights[k]
               : m_rowHeadings->defaultSectionSize();
}

int GridControl::headingsHeight() const {
    int height = 0;
    for (int k = 0; k < headingRowCount(); ++k) height += headingHeight(k);
    return height;
}

// Rebuilds what the view shows of headings and spans from the sheet's present state. It runs after
// heading changes from the model and after the size and font setters here.
void GridControl::syncHeadings() {
    m_columnHeadings->setHidden(headingRowCount() == 0);
    m_rowHeadings->setHidden(m_rowHeadingWidth == 0);
    // Qt keeps its own list of spans, so the old ones must go or a span removed from the sheet
    // would stay on screen.
    m_view->clearSpans();
    for (CellRange span : spans()) {
        if (span.col < 1 || span.row < 1) continue;  // a heading
        // With 5 columns, a span over columns 3 to 10 is cut to 3 to 5, while one that starts at
        // column 7 ends up with its end before its start and is skipped below.
        span.col2 = std::min(span.col2, maxCols());
        span.row2 = std::min(span.row2, maxRows());
        if (span.col <= span.col2 && span.row <= span.row2)
            m_view->setSpan(span.row - 1, span.col - 1, span.rowCount(), span.colCount());
    }
    m_view->refreshGeometry();
    m_columnHeadings->viewport()->update();
    m_rowHeadings->viewport()->update();
}

// Fits the corner widget into the gap left of and above the viewport. The view calls this whenever
// its geometry is updated or it scrolls sideways.
void GridControl::syncCorner() {
    if (!m_corner) return;  // still being built
    const QRect area = m_view->viewport()->geometry();
    // isHidden tells whether the heading was hidden on purpose, so this also works before the
    // window is first shown, when isVisible would be false.
    const int width = m_rowHeadings->isHidden() ? 0 : m_rowHeadings->width();
    const int height = m_columnHeadings->isHidden() ? 0 : m_columnHeadings->height();
    m_corner->setGeometry(area.left() - width, area.top() - height, width, height);
    m_corner->setHidden(width == 0 || height == 0);
    m_corner->raise();
    m_corner->update();
}

// --- active cell and scrolling -------------------------------------------------

void GridControl::setActiveCell(int col, int row) {
    // A position that is no data cell gives an invalid index, which leaves the grid without an
    // active cell; activeCol and activeRow then return -1.
    const QModelIndex index =
        isDataCell(col, row) ? m_model->index(row - 1, col - 1) : QModelIndex();
    const QModelIndex left = m_view->currentIndex();
    // This must be asked before the move, because the move closes the editor and its typing can no
    // longer be examined.
    const bool typedIn = index != left && m_delegate->holdsTyping(m_view->indexWidget(left));
    // While this is set, approveMove agrees without emitting leaveCell, so handlers cannot veto a
    // move made by the program.
    m_programMove = true;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_programMove = false;
    // Qt closed the editor writing its typing back as typed; the cell is
    // left as the clerk's own move leaves it, so that it shows what leaving
    // makes of the typing (a padded code, an amount with its commas), which
    // is what the form is stored with.
    if (typedIn) leaveInPlace({left.column() + 1, left.row() + 1});
}

int GridControl::activeCol() const {
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.column() + 1 : -1;
}

int GridControl::activeRow() const {
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() + 1 : -1;
}

void GridControl::scrollToCell(int col, int row) {
    // A scroll bar clamps values to its range, so the range must be up to date before the new
    // position is set.
    m_view->refreshGeometry();
    m_view->verticalScrollBar()->setValue(row - 1);
    m_view->horizontalScrollBar()->setValue(col - 1);
}

int GridControl::topRow() const { return m_view->verticalScrollBar()->value() + 1; }

int GridControl::leftCol() const { return m_view->horizontalScrollBar()->value() + 1; }

// Counts the rows that fit completely, starting at the top row. Space below the last row is
// counted as if rows of default height followed. With a viewport of 100 and rows of 30, the sum
// passes the limit at 120 and the result is 3.
int GridControl::visibleRowCount() const {
    m_view->refreshGeometry();
    const int space = m_view->viewport()->height();
    int used = 0;
    int count = 0;
    for (int row = topRow();; ++row, ++count) {
        used += row <= maxRows() ? m_view->rowHeight(row - 1) : m_rowHeadings->defaultSectionSize();
        if (used > space) return count;
    }
}

// --- block selection -----------------------------------------------------------

void GridControl::setSelection(Selection mode) {
    m_selectionMode = mode;
    setAllowMultiBlocks(m_multiBlocks);
}

// The view's mode depends on both the selection mode and this switch, so setSelection comes
// through here as well. Selection::None wins over the switch, which is still remembered for a
// later mode.
void GridControl::setAllowMultiBlocks(bool on) {
    m_multiBlocks = on;
    m_view->setSelectionMode(m_selectionMode == Selection::None ? QAbstractItemView::NoSelection
                             : on ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::ContiguousSelection);
}

void GridControl::selectBlock(const CellRange& block) {
    CellRange r = block;
    r.col = std::max(r.col, 1);
    r.row = std::max(r.row, 1);
    r.col2 = std::min(r.col2, maxCols());
    r.row2 = std::min(r.row2, maxRows());
    // A block wholly outside the data cells returns here and leaves the present selection as it
    // was.
    if (r.col > r.col2 || r.row > r.row2) return;
    const QItemSelection selection(m_model->index(r.row - 1, r.col - 1),
                                   m_model->index(r.row2 - 1, r.col2 - 1));
    // With multiple blocks allowed the new block is added to the selection; otherwise it replaces
    // it.
    m_view->selectionModel()->select(selection, m_multiBlocks
                                                    ? QItemSelectionModel::Select
                                                    : QItemSelectionModel::ClearAndSelect);
}

void GridControl::clearSelection() { m_view->selectionModel()->clearSelection(); }

QList<CellRange> GridControl::selectedBlocks() const {
    QList<CellRange> blocks;
    for (const QItemSelectionRange& r : m_view->selectionModel()->selection())
        blocks.append({r.left() + 1, r.top() + 1, r.right() + 1, r.bottom() + 1});
    return blocks;
}

// --- editing and events ------------------------------------------------------------

void GridControl::setEditModePermanent(bool on) {
    m_permanentEdit = on;
    // The view checks the mode itself, so this call opens nothing when the mode has just been
    // turned off.
    m_view->openPermanentEditor();
}

bool GridControl::isEditing() const { return m_view->isEditing(); }

void GridControl::commitTyping() {
    if (QWidget* editor = m_view->indexWidget(m_view->currentIndex()))
        m_delegate->commitKeepingEditor(editor, true);
}

// Handlers see -1, -1 as the new cell. Their cancel answer is not used, since no move is waiting
// for it.
void GridControl::leaveInPlace(QPoint cell) {
    bool cancel = false;
    Q_EMIT leaveCell(cell.x(), cell.y(), -1, -1, &cancel);
}

// GridSelectionModel asks this before it changes the current cell; a false answer keeps the cursor
// where it is.
bool GridControl::approveMove(int col, int row, int newCol, int newRow) {
    if (m_programMove) return true;
    bool cancel = false;
    Q_EMIT leaveCell(col, row, newCol, newRow, &cancel);
    return !cancel;
}

bool GridControl::keyEvent(QKeyEvent* event) {
    // The view marks a key as reported while Qt handles it. If that key opens an editor and is
    // passed on to it, the same event comes by again and must not raise the signals twice.
    if (event == m_reportedKey) return false;
    const int code = windowsKeyCode(event->key());
    int shift = shiftState(event->modifiers());
    // Qt turns Shift+Tab into a key of its own, so the shift bit is added whatever the modifiers
    // say.
    if (event->key() == Qt::Key_Backtab) shift |= keys::ShiftMask;
    if (event->type() == QEvent::KeyRelease) {
        // A key held down makes Qt send repeated releases too; handlers get only the final one,
        // though keyDown does repeat.
        if (!event->isAutoRepeat()) Q_EMIT keyUp(code, shift);
        return false;
    }
    bool swallow = false;
    Q_EMIT keyDown(code, shift, &swallow);
    // Keys without text, such as the arrows, raise keyDown only, and so does a key that the
    // keyDown handler swallowed.
    if (!swallow && !event->text().isEmpty())
        Q_EMIT keyPress(event->text().at(0).unicode(), &swallow);
    return swallow;
}

void GridControl::headingClicked(int col, int row, bool twice) {
    if (twice) {
        Q_EMIT doubleClicked(col, row);
        return;
    }
    Q_EMIT clicked(col, row);
    // Both kinds of click are reported for any heading, but only a single click on the top heading
    // row above a data column sorts.
    if (row != 0 || col < 1 || !m_userSort) return;
    bool cancel = false;
    Q_EMIT beforeUserSort(col, &cancel);
    if (cancel) return;
    // Repeated clicks on one column alternate the order. A click on a column other than the last
    // sorted one starts with ascending.
    m_sortOrder = m_sortCol == col && m_sortOrder == SortOrder::Ascending ? SortOrder::Descending
                                                                          : SortOrder::Ascending;
    m_sortCol = col;
    const int last = lastDataRow();
    // Only rows up to the last one with data are sorted; without data rows the column and order
    // are still remembered.
    if (last >= 1) sortRows({1, 1, maxCols(), last}, {SortKey{col, m_sortOrder}});
}

// The handler receives the tip filled in from the cell and may change its text or switch it off.
// An empty text means no tip even if the handler leaves show on.
std::optional<TextTip> GridControl::tipFor(int col, int row) {
    if (!m_textTips) return std::nullopt;
    TextTip tip;
    tip.text = cellTip(col, row);
    tip.show = !tip.text.isEmpty();
    Q_EMIT textTipRequested(col, row, &tip);
    if (!tip.show || tip.text.isEmpty()) return std::nullopt;
    tip.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return tip;
}

void GridControl::showTip(int col, int row, const QPoint& globalPos) {
    const auto tip = tipFor(col, row);
    if (!tip) {
        QToolTip::hideText();
        return;
    }
    // Plain tips stay on one line; rich text lets a multi-line tip wrap.
    QString text = tip->text;
    if (tip->multiLine > 0) {
        const QString width =
            tip->width > 0 ? QStringLiteral(" width=%1").arg(tip->width) : QString();
        // The text is escaped so that a < appears as itself. Both values go into one arg call, so
        // a %1 inside the tip is not replaced in turn.
        text = QStringLiteral("<table%1><tr><td style='white-space:pre-wrap'>%2</td></tr></table>")
                   .arg(width, text.toHtmlEscaped());
    }
    QToolTip::showText(globalPos, text, m_view);
}

bool GridControl::within(const QWidget* widget) const {
    // Across windows too: a combo list's popup belongs to its cell.
    for (; widget; widget = widget->parentWidget())
        if (widget == this) return true;
    return false;
}

// Raises gotFocus and lostFocus only when the focus crosses the edge of the grid; a move between
// the view and a cell's editor raises neither.
void GridControl::focusMoved(QWidget* old, QWidget* now) {
    // Another window taking the focus, and this window taking it back,
    // move no focus between the screen's controls: the got-focus rules of
    // the screens would move the cursor in the middle of an entry. Another
    // program's window or a box of this program alike, however the keyboard
    // goes on between them: the cursor waits where the clerk left it until
    // this window has the keyboard back.
    if (window()->isVisible() && !isActiveWindow()) return;
    const bool isIn = within(now);
    if (isIn != m_hasFocus) {
        m_hasFocus = isIn;
        m_view->viewport()->update();  // the active cell shows or hides
        if (isIn)
            Q_EMIT gotFocus();
        else
            Q_EMIT lostFocus();
    }
    // The editor opens only when the focus comes from outside. A null old widget, as after a
    // switch of windows, counts as outside.
    if (isIn && (!old || !within(old))) m_view->openPermanentEditor();
}

}  // namespace grid
