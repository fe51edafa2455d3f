/*
 * Draws the grid's headings and turns mouse events on them into grid addresses. Sections count
 * from 0 and grid columns and rows from 1, so section i stands for column or row i + 1. Texts,
 * joins and heights are read from the grid at each paint. The corner has no picture of its own: it
 * calls the column headings' painter with a shift, so a cell joined across the border continues
 * from one widget into the other.
 */
#include "HeadingView.h"

#include "grid/GridControl.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <set>

namespace grid {

namespace {

// Only the right and bottom edges get a line, so neighbours share one line instead of doubling it.
// The text is taken by value because its CR LF pairs become single line feeds before drawing.
void drawHeadingCell(QPainter& p, const QRect& r, QString text, const QPalette& palette) {
    p.fillRect(r, palette.button());
    p.setPen(palette.color(QPalette::Dark));
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.setPen(palette.color(QPalette::ButtonText));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

HeadingView::HeadingView(Qt::Orientation orientation, GridControl& grid, QWidget* parent)
    : QHeaderView(orientation, parent), m_grid(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize HeadingView::sizeHint() const {
    const QSize base = QHeaderView::sizeHint();
    return orientation() == Qt::Horizontal ? QSize(base.width(), m_grid.headingsHeight())
                                           : QSize(m_grid.rowHeadingWidth(), base.height());
}

void HeadingView::paintColumnHeadings(QPainter& painter, int shift, const QRect& clip) const {
    const CellSheet& sheet = m_grid;
    const int headingWidth = m_grid.rowHeadingWidth();
    // Left edge and width of a column in this view's coordinates; the
    // row-heading column stands left of the first column.
    const auto extent = [&](int col) -> std::pair<int, int> {
        if (col == 0) return {-headingWidth, headingWidth};
        if (isSectionHidden(col - 1)) return {0, 0};
        return {sectionViewportPosition(col - 1), sectionSize(col - 1)};
    };
    // tops[k] is the upper edge of heading row k, with one extra entry for the bottom: heights 20
    // and 30 give 0, 20, 50, so a cell over both rows is 50 - 0 high.
    std::vector<int> tops{0};
    for (int k = 0; k < sheet.headingRowCount(); ++k)
        tops.push_back(tops.back() + m_grid.headingHeight(k));
    painter.setFont(m_grid.headingFont());
    for (int k = 0; k < sheet.headingRowCount(); ++k) {
        const int row = CellSheet::headingRow(k);
        // Hidden columns are visited too, since a join may start in one: with columns 6 and 7
        // joined and 6 hidden, the text of 6 is drawn over the width of 7.
        for (int col = 0; col <= sheet.maxCols(); ++col) {
            const CellRange span = sheet.spanAt(col, row);
            if (span.col != col || sheet.headingIndex(span.row) != k)
                continue;  // not its first cell
            int lastK = sheet.headingIndex(span.row2);
            lastK = lastK < 0 ? k : std::min(lastK, sheet.headingRowCount() - 1);
            int left = INT_MAX;
            int right = INT_MIN;
            for (int c = col; c <= std::min(span.col2, sheet.maxCols()); ++c) {
                const auto [x, w] = extent(c);
                if (w <= 0) continue;
                left = std::min(left, x);
                right = std::max(right, x + w);
            }
            if (left >= right) continue;
            const QRect rect(left + shift, tops[k], right - left, tops[lastK + 1] - tops[k]);
            if (rect.intersects(clip))
                drawHeadingCell(painter, rect, sheet.text(col, row), palette());
        }
    }
}

void HeadingView::paintRowHeadings(QPainter& painter, const QRect& clip) const {
    const CellSheet& sheet = m_grid;
    if (count() == 0) return;
    int first = logicalIndexAt(clip.top());
    int last = logicalIndexAt(clip.bottom());
    // A point outside the rows gives -1, as when the view is taller than its rows; the range then
    // opens to the first or last row.
    first = first < 0 ? 0 : first;
    last = last < 0 ? count() - 1 : last;
    painter.setFont(m_grid.headingFont());
    std::set<int> drawn;
    for (int i = first; i <= last; ++i) {
        CellRange span = sheet.spanAt(0, i + 1);
        if (span.col != 0) span = CellRange::cell(0, i + 1);
        span.row2 = std::min(span.row2, count());
        // A join is drawn once, at its full extent even where it is scrolled out: rows 2 to 13
        // entered at row 5 start above the view, so the text stays centred over the whole join.
        if (!drawn.insert(span.row).second) continue;
        const int top = sectionViewportPosition(span.row - 1);
        const int bottom = sectionViewportPosition(span.row2 - 1) + sectionSize(span.row2 - 1);
        drawHeadingCell(painter, QRect(0, top, width(), bottom - top), sheet.text(0, span.row),
                        palette());
    }
}

void HeadingView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (orientation() == Qt::Horizontal)
        paintColumnHeadings(painter, 0, event->rect());
    else
        paintRowHeadings(painter, event->rect());
}

std::optional<QPoint> HeadingView::addressAt(const QPoint& pos) const {
    const bool horizontal = orientation() == Qt::Horizontal;
    const int index = logicalIndexAt(horizontal ? pos.x() : pos.y());
    if (index < 0) return std::nullopt;
    return horizontal ? QPoint(index + 1, 0) : QPoint(0, index + 1);
}

// Kept from QHeaderView, so a press starts none of its own handling; the grid hears of a click at
// the release.
void HeadingView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void HeadingView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void HeadingView::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto at = addressAt(event->position().toPoint()))
        m_grid.headingClicked(at->x(), at->y(), false);
}

// Qt sends a release after a double click as well, so the grid then gets the plain call again.
void HeadingView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const auto at = addressAt(event->position().toPoint()))
        m_grid.headingClicked(at->x(), at->y(), true);
}

bool HeadingView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto at = addressAt(help->pos()))
            m_grid.showTip(at->x(), at->y(), help->globalPos());
        return true;
    }
    return QHeaderView::viewportEvent(event);
}

HeadingCorner::HeadingCorner(GridControl& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setObjectName(QStringLiteral("gridCorner"));
}

void HeadingCorner::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Column 0 ends at x = 0 in the headings' coordinates; a shift by this widget's width brings
    // that edge to the border between the two.
    m_grid.m_columnHeadings->paintColumnHeadings(painter, width(), event->rect());
}

void HeadingCorner::mouseReleaseEvent(QMouseEvent*) { m_grid.headingClicked(0, 0, false); }

void HeadingCorner::mouseDoubleClickEvent(QMouseEvent*) { m_grid.headingClicked(0, 0, true); }

bool HeadingCorner::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        m_grid.showTip(0, 0, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace grid
