/*
 * Presents a sheet counted from 1 as a Qt table model counted from 0. Views read through data and
 * write through setData, which hands edits to the sheet's commit calls; the model is also the
 * sheet's observer and turns its notices into Qt signals. A resize takes two calls, aboutToResize
 * before the sheet changes and resized after it. While deferring is on, changed blocks are merged
 * into one, which is sent when deferring ends.
 */
#include "grid/GridModel.h"

#include "grid/GridColors.h"

#include <QBrush>

#include <algorithm>

namespace grid {

namespace {

Qt::Alignment alignmentOf(const CellFormat& f) {
    const Qt::Alignment h = f.hAlign == HAlign::Right    ? Qt::AlignRight
                            : f.hAlign == HAlign::Center ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
    const Qt::Alignment v = f.vAlign == VAlign::Top      ? Qt::AlignTop
                            : f.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                                         : Qt::AlignVCenter;
    return h | v;
}

}  // namespace

GridModel::GridModel(CellSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet) {
    m_sheet.setObserver(this);
}

// This still calls the sheet, so the sheet must outlive the model.
GridModel::~GridModel() { m_sheet.setObserver(nullptr); }

bool GridModel::isCell(const QModelIndex& index) const {
    // The bounds are checked against the sheet's present size, so an index kept from before the
    // sheet shrank is turned away.
    return index.isValid() && index.model() == this && index.row() < m_sheet.maxRows() &&
           index.column() < m_sheet.maxCols();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Qt asks this for cells as parents too; answering 0 keeps the table flat.
    return parent.isValid() ? 0 : m_sheet.maxRows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_sheet.maxCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!isCell(index)) return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const CellFormat& f = m_sheet.format(col, row);
    switch (role) {
        case Qt::DisplayRole:
            // A check box shows its state through CheckStateRole instead, so the stored 1 or 0 is
            // not drawn as text beside it.
            if (f.kind == CellKind::CheckBox) return {};
            return f.kind == CellKind::Button ? f.caption : m_sheet.text(col, row);
        case Qt::EditRole:
            // Numbers are edited without their separators.
            if (f.kind == CellKind::Number) return m_sheet.text(col, row).remove(u',');
            return m_sheet.text(col, row);
        case Qt::BackgroundRole:
            return QBrush(toQColor(m_sheet.backColor(col, row)));
        case Qt::ForegroundRole:
            return QBrush(toQColor(m_sheet.foreColor(col, row)));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(f));
        case Qt::CheckStateRole:
            // An empty answer, rather than Unchecked, is what keeps the view from drawing a box in
            // other kinds of cell.
            if (f.kind != CellKind::CheckBox) return {};
            // Only the exact text 1 counts as checked; an empty cell is unchecked.
            return m_sheet.text(col, row) == u"1" ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole: {
            const QString tip = m_sheet.cellTip(col, row);
            return tip.isEmpty() ? QVariant() : tip;
        }
        case ComboIndexRole:
            return m_sheet.comboIndex(col, row);
        default:
            return {};
    }
}

// Edits go through the sheet's commit calls, whose result tells the view whether the value was
// taken. No dataChanged is sent here: the sheet's own notice leads to it through cellsChanged.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!isCell(index)) return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::EditRole:
            return m_sheet.commitUserText(col, row, value.toString());
        case Qt::CheckStateRole:
            return m_sheet.commitUserText(
                col, row, value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
        case ComboIndexRole:
            return m_sheet.commitUserComboIndex(col, row, value.toInt());
        default:
            return false;
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!isCell(index)) return Qt::NoItemFlags;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell that is not editable can still be selected and made current.
    if (!m_sheet.isEditable(col, row)) return flags;
    // Check boxes are toggled in place and lack the editable flag, so
    // GridView::openPermanentEditor passes over them.
    return flags | (m_sheet.kind(col, row) == CellKind::CheckBox ? Qt::ItemIsUserCheckable
                                                                 : Qt::ItemIsEditable);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) {
        if (section >= m_sheet.maxCols()) return {};
        // The bottom heading row names the column.
        const int k = std::max(m_sheet.headingRowCount() - 1, 0);
        return m_sheet.text(section + 1, CellSheet::headingRow(k));
    }
    if (section >= m_sheet.maxRows()) return {};
    return m_sheet.text(0, section + 1);
}

void GridModel::setDeferred(bool on) {
    m_deferred = on;
    if (on || !m_pending) return;
    const CellRange r = *m_pending;
    // The block is cleared before the signal goes out, so a listener that calls setDeferred again
    // does not send it twice.
    m_pending.reset();
    Q_EMIT dataChanged(index(r.row - 1, r.col - 1), index(r.row2 - 1, r.col2 - 1));
}

void GridModel::cellsChanged(const CellRange& r) {
    if (!m_deferred) {
        Q_EMIT dataChanged(index(r.row - 1, r.col - 1), index(r.row2 - 1, r.col2 - 1));
        return;
    }
    if (!m_pending) {
        m_pending = r;
        return;
    }
    // The merged block is the smallest one that encloses both. Columns 2 to 3, rows 1 to 4 joined
    // with columns 5 to 6, rows 2 to 9 give columns 2 to 6, rows 1 to 9. Unchanged cells in
    // between are only refreshed needlessly.
    m_pending = CellRange{std::min(m_pending->col, r.col), std::min(m_pending->row, r.row),
                          std::max(m_pending->col2, r.col2), std::max(m_pending->row2, r.row2)};
}

void GridModel::headingsChanged() {
    // An empty sheet has no last section to name, so the Qt signal is left out. headingsUpdated is
    // sent in any case, as GridControl rebuilds its spans on it.
    if (m_sheet.maxCols() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_sheet.maxCols() - 1);
    if (m_sheet.maxRows() > 0) Q_EMIT headerDataChanged(Qt::Vertical, 0, m_sheet.maxRows() - 1);
    Q_EMIT headingsUpdated();
}

// Must run while the sheet still has its old size, because Qt needs the begin call before the
// counts change. One axis is handled per call, rows first, so the two sizes have to be changed in
// separate steps.
void GridModel::aboutToResize(int newCols, int newRows) {
    const int cols = m_sheet.maxCols();
    const int rows = m_sheet.maxRows();
    // A pending block may name cells that are about to go.
    if (m_pending && (newCols < cols || newRows < rows)) {
        // A pending block over columns 2 to 6 shrinks to 2 to 4 when 4 columns remain, and is
        // dropped when only 1 does. Otherwise setDeferred would later ask for indices that no
        // longer exist.
        m_pending->col2 = std::min(m_pending->col2, newCols);
        m_pending->row2 = std::min(m_pending->row2, newRows);
        if (m_pending->col2 < m_pending->col || m_pending->row2 < m_pending->row) m_pending.reset();
    }
    if (newRows > rows) {
        m_resize = Resize::InsertRows;
        // Qt takes the first and last new row, both included: growing from 10 to 12 rows inserts
        // 10 to 11.
        beginInsertRows({}, rows, newRows - 1);
    } else if (newRows < rows) {
        m_resize = Resize::RemoveRows;
        beginRemoveRows({}, newRows, rows - 1);
    } else if (newCols > cols) {
        m_resize = Resize::InsertCols;
        beginInsertColumns({}, cols, newCols - 1);
    } else if (newCols < cols) {
        m_resize = Resize::RemoveCols;
        beginRemoveColumns({}, newCols, cols - 1);
    }
}

void GridModel::resized() {
    // Ends exactly the operation that aboutToResize began. Taking the value out resets it, so a
    // call without a begun change does nothing and Qt's begin and end calls stay paired.
    switch (std::exchange(m_resize, Resize::None)) {
        case Resize::InsertRows:
            endInsertRows();
            break;
        case Resize::RemoveRows:
            endRemoveRows();
            break;
        case Resize::InsertCols:
            endInsertColumns();
            break;
        case Resize::RemoveCols:
            endRemoveColumns();
            break;
        case Resize::None:
            break;
    }
}

void GridModel::userEdited(int col, int row) { Q_EMIT cellEdited(col, row); }

}  // namespace grid
