/*
 * Keeps a grid's cells in one vector, row after row, with heading texts, spans and sum definitions
 * held apart from them by position. Each cell points to an immutable format that it may share with
 * others, so a change of settings builds a new format and then stores the cell's value again under
 * it. Writes to cells mostly end in changed(), which works out the sums before the observer hears
 * of the range. Program writes go through setText and setComboIndex. A clerk's edits go through
 * the commitUser methods, which first check that the cell may be edited and then raise userEdited
 * for a real change.
 */
#include "grid/CellSheet.h"

#include "CellSheetPrivate.h"
#include "NumberText.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// New cells all point to this one object, so updateFormat can treat them as a single group.
const std::shared_ptr<const CellFormat>& defaultFormat() {
    static const auto format = std::make_shared<const CellFormat>();
    return format;
}

// Rounding matters here: 0.29 * 100 is slightly below 29 in binary, and plain truncation at such a
// scale would lose a unit.
std::int64_t toUnits(double value) { return std::llround(value * kNumberScale); }

}  // namespace

CellSheet::CellSheet(int cols, int rows) : m_cols(std::max(cols, 0)), m_rows(std::max(rows, 0)) {
    // The cast comes before the multiplication so that the product is worked out in size_t and not
    // in int.
    m_cells.resize(static_cast<std::size_t>(m_cols) * m_rows, Cell{defaultFormat()});
}

// Defined here because destroying the vector needs the complete Cell, which the private header
// supplies.
CellSheet::~CellSheet() = default;

// Letters count from 1 and have no zero digit, hence the col - 1 in both places. Column 28 gives
// 27 % 26 = 1, so B, then 27 / 26 = 1, so A in front: "AB". Column 26 stops after "Z". Zero or
// less gives an empty name.
QString CellSheet::columnName(int col) {
    QString letters;
    for (; col > 0; col = (col - 1) / 26) letters.prepend(QChar(u'A' + (col - 1) % 26));
    return letters;
}

QStringList CellSheet::splitList(const QString& tabText) {
    QStringList items = tabText.split(u'\t');
    // A closing tab ends the last item and does not start another, so "a<tab>b<tab>" gives two
    // items. One empty item is dropped at most, and empty items in the middle stay.
    if (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
    return items;
}

bool CellSheet::isDataCell(int col, int row) const {
    return col >= 1 && col <= m_cols && row >= 1 && row <= m_rows;
}

// Does no range check, so callers must have passed isDataCell or clip first. Positions count from
// 1: with 5 columns, column 2 of row 3 is at index 2 * 5 + 1 = 11.
CellSheet::Cell& CellSheet::cellAt(int col, int row) {
    return m_cells[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
}

const CellSheet::Cell& CellSheet::cellAt(int col, int row) const {
    return m_cells[static_cast<std::size_t>(row - 1) * m_cols + (col - 1)];
}

// Cuts the caller's range down to the sheet in place. False means that nothing is left, and the
// range must then not be walked.
bool CellSheet::clip(CellRange& r) const {
    r.col = std::max(r.col, 1);
    r.row = std::max(r.row, 1);
    r.col2 = std::min(r.col2, m_cols);
    r.row2 = std::min(r.row2, m_rows);
    return r.col <= r.col2 && r.row <= r.row2;
}

void CellSheet::forEach(const CellRange& range, const std::function<void(Cell&)>& fn) {
    CellRange r = range;
    if (!clip(r)) return;
    for (int row = r.row; row <= r.row2; ++row)
        for (int col = r.col; col <= r.col2; ++col) fn(cellAt(col, row));
    // One notice for the whole range keeps the sums from being worked out again for each cell.
    changed(r);
}

void CellSheet::changed(const CellRange& range) {
    // Sums come first so that an observer reading cells in cellsChanged finds the new totals. They
    // are worked out even when the range lies outside the sheet.
    if (!m_sums.empty()) recalculate();
    CellRange r = range;
    if (m_observer && clip(r)) m_observer->cellsChanged(r);
}

// --- size -------------------------------------------------------------

void CellSheet::setMaxCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == m_cols) return;
    // The observer hears this while the old size still holds, and resized() once the new one does.
    if (m_observer) m_observer->aboutToResize(cols, m_rows);
    // A cell's index depends on the column count, so the cells are copied into a new layout; a
    // plain resize would shift every row after the first.
    std::vector<Cell> cells(static_cast<std::size_t>(cols) * m_rows, Cell{defaultFormat()});
    for (int row = 1; row <= m_rows; ++row)
        for (int col = 1; col <= std::min(cols, m_cols); ++col)
            cells[static_cast<std::size_t>(row - 1) * cols + (col - 1)] = cellAt(col, row);
    m_cells.swap(cells);
    m_cols = cols;
    if (m_observer) m_observer->resized();
    // Runs after resized(), because it may report changed cells, and those positions must be read
    // against the new size. Sums now outside the sheet stay stored and are passed over.
    if (!m_sums.empty()) recalculate();
}

void CellSheet::setMaxRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == m_rows) return;
    if (m_observer) m_observer->aboutToResize(m_cols, rows);
    // The column count is the same, so existing rows keep their indexes: rows are cut from the end
    // or added there with default cells.
    m_cells.resize(static_cast<std::size_t>(m_cols) * rows, Cell{defaultFormat()});
    m_rows = rows;
    if (m_observer) m_observer->resized();
    if (!m_sums.empty()) recalculate();
}

// Looks at the stored value and not the shown one, so a check box holding "0" counts as data. An
// empty sheet gives 0.
int CellSheet::lastDataRow() const {
    for (int row = m_rows; row >= 1; --row)
        for (int col = 1; col <= m_cols; ++col)
            if (!cellAt(col, row).value.isEmpty()) return row;
    return 0;
}

// --- text ---------------------------------------------------------------

int CellSheet::headingIndex(int row) const {
    // Row 0 is another name for the first heading row, so both forms reach the same stored text.
    if (row == 0) return 0;
    if (row >= kHeading && row < kHeading + m_headingRows) return row - kHeading;
    return -1;
}

// Check boxes show "0" even when their value was cleared. A number is stored plain, and its
// decimals and separator are put on only here.
QString CellSheet::displayText(const Cell& cell) const {
    const CellFormat& f = *cell.format;
    if (f.kind == CellKind::CheckBox)
        return cell.value == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    if (f.kind != CellKind::Number || cell.value.isEmpty()) return cell.value;
    const auto parsed = number::parse(cell.value);
    return parsed ? number::format(parsed->units, f.decimals, f.separator) : QString();
}

QString CellSheet::text(int col, int row) const {
    if (isDataCell(col, row)) return displayText(cellAt(col, row));
    // Column kHeading is another name for column 0, the row headings.
    if (col == kHeading) col = 0;
    if (col == 0 && row >= 1 && row <= m_rows)
        return m_rowHeadings.contains(row) ? m_rowHeadings.value(row) : QString::number(row);
    const int k = headingIndex(row);
    if (k < 0 || col < 0 || col > m_cols) return {};
    const auto key = qMakePair(col, k);
    if (m_colHeadings.contains(key)) return m_colHeadings.value(key);
    // Column letters stand in for a missing text only on the lowest heading row. The corner over
    // the row headings stays empty.
    return col >= 1 && k == m_headingRows - 1 ? columnName(col) : QString();
}

// Puts a text into the form its kind stores, without checking length, range or lock and without
// telling anyone; callers do both. A refused text leaves the cell untouched.
bool CellSheet::storeText(Cell& cell, const QString& text) {
    const CellFormat& f = *cell.format;
    switch (f.kind) {
        case CellKind::Number: {
            if (text.trimmed().isEmpty()) {
                cell.value.clear();
                return true;
            }
            const auto parsed = number::parse(text);
            if (!parsed) return false;
            // Stored in plain form, so that the same number typed in different ways compares
            // equal.
            cell.value = number::plain(parsed->units);
            return true;
        }
        case CellKind::Combo: {
            // The first matching item wins when the list holds duplicates. An editable list keeps
            // unknown text with index -1; a fixed list refuses it, but empty text is accepted by
            // both.
            const int index = text.isEmpty() ? -1 : f.items.indexOf(text);
            if (index < 0 && !f.editable && !text.isEmpty()) return false;
            cell.comboIndex = index;
            cell.value = text;
            return true;
        }
        case CellKind::CheckBox:
            cell.value = text.trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("0");
            return true;
        default:
            cell.value = text;
            return true;
    }
}

bool CellSheet::setText(int col, int row, const QString& text) {
    if (!isDataCell(col, row)) {
        if (col == kHeading) col = 0;
        if (col == 0 && row >= 1 && row <= m_rows) {
            m_rowHeadings.insert(row, text);
        } else {
            const int k = headingIndex(row);
            if (k < 0 || col < 0 || col > m_cols) return false;
            m_colHeadings.insert(qMakePair(col, k), text);
        }
        if (m_observer) m_observer->headingsChanged();
        return true;
    }
    // The sum keys are row first, then column. A sum cell refuses text because the next
    // recalculation would overwrite it.
    if (m_sums.count({row, col})) return false;
    // Locks and typing limits are not looked at here; they bind only the commitUser methods.
    if (!storeText(cellAt(col, row), text)) return false;
    changed(CellRange::cell(col, row));
    return true;
}

void CellSheet::clearRange(const CellRange& range) {
    // Locked cells are cleared too, and sum cells get their total back when forEach reports the
    // change.
    forEach(range, [](Cell& cell) {
        cell.value.clear();
        cell.comboIndex = -1;
    });
}

bool CellSheet::commitUserText(int col, int row, const QString& text) {
    if (!isEditable(col, row)) return false;
    Cell& cell = cellAt(col, row);
    const CellFormat& f = *cell.format;
    if (f.kind == CellKind::Edit) {
        // Counted in code points, so a character outside the basic plane, two units in a QString,
        // counts as one.
        if (f.maxChars > 0 && static_cast<int>(text.toUcs4().size()) > f.maxChars) return false;
        if (f.maxBytes > 0) {
            // The byte limit is measured in code page 932, where a kana such as あ takes two bytes:
            // "あ1" needs 3. Text that yields no converted bytes is refused.
            const auto bytes = platform::utf8ToCp932(text.toStdString());
            if (!bytes || static_cast<int>(bytes->size()) > f.maxBytes) return false;
        }
        if (!fitsChars(f.chars, text)) return false;
    } else if (f.kind == CellKind::Number && !text.trimmed().isEmpty()) {
        const auto parsed = number::parse(text);
        // Too many decimals are refused and not rounded away, so the clerk never gets a number
        // other than the one typed.
        if (!parsed || parsed->decimals > f.decimals || parsed->units < f.minUnits ||
            parsed->units > f.maxUnits)
            return false;
    }
    const QString before = displayText(cell);
    if (!storeText(cell, text)) return false;
    // Compares shown texts, so retyping the same number in another form is accepted without an
    // edit event. The sums are current by the time userEdited runs.
    if (displayText(cell) != before) {
        changed(CellRange::cell(col, row));
        if (m_observer) m_observer->userEdited(col, row);
    }
    return true;
}

bool CellSheet::commitUserComboIndex(int col, int row, int index) {
    if (!isEditable(col, row) || kind(col, row) != CellKind::Combo) return false;
    // Read before setComboIndex overwrites it; choosing the same item again succeeds but raises no
    // userEdited.
    const int before = cellAt(col, row).comboIndex;
    if (!setComboIndex(col, row, index)) return false;
    if (index != before && m_observer) m_observer->userEdited(col, row);
    return true;
}

// --- kinds and settings ------------------------------------------------

void CellSheet::updateFormat(const CellRange& range,
                             const std::function<void(CellFormat&)>& change) {
    // Cells that shared settings before share the changed settings after;
    // the old settings are held until the end so that no address is reused.
    std::map<const CellFormat*, std::pair<FormatPtr, FormatPtr>> done;
    // The change runs once for each distinct format in the range. A thousand cells sharing one
    // format get one new format between them, not a thousand.
    forEach(range, [&](Cell& cell) {
        auto it = done.find(cell.format.get());
        if (it == done.end()) {
            // Works on a copy, because cells outside the range may share the same format and must
            // keep it.
            CellFormat f = *cell.format;
            change(f);
            FormatPtr next =
                f == *cell.format ? cell.format : std::make_shared<const CellFormat>(f);
            it = done.emplace(cell.format.get(), std::make_pair(cell.format, next)).first;
        }
        // A change that alters nothing keeps the old pointer, so such cells skip the storing
        // below.
        if (cell.format == it->second.second) return;
        cell.format = it->second.second;
        // Keep the value fitting the new settings.
        const QString value = cell.value;
        // Storing again also looks up the combo index in the new list. Text that the new kind
        // refuses, such as "abc" in a number cell, is cleared, but a number outside new limits
        // stays.
        if (!storeText(cell, value)) {
            cell.value.clear();
            cell.comboIndex = -1;
        }
    });
}

void CellSheet::setTextChars(const CellRange& range, TextChars chars) {
    updateFormat(range, [chars](CellFormat& f) { f.chars = chars; });
}

bool CellSheet::fitsChars(TextChars chars, const QString& text) {
    if (chars == TextChars::Any) return true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        // Commas may stand anywhere, a minus only in front: "-1,200" passes and "1-2" does not.
        // Empty text passes, full-width digits fail.
        const bool amountMark = chars == TextChars::Amount && (c == u',' || (c == u'-' && i == 0));
        if (!digit && !amountMark) return false;
    }
    return true;
}

void CellSheet::setEditCell(const CellRange& range, int maxChars, int maxBytes) {
    updateFormat(range, [&](CellFormat& f) {
        f.kind = CellKind::Edit;
        // Negative limits become 0, which commitUserText reads as no limit.
        f.maxChars = std::max(maxChars, 0);
        f.maxBytes = std::max(maxBytes, 0);
    });
}

void CellSheet::setNumberCell(const CellRange& range, const NumberLimits& limits) {
    updateFormat(range, [&](CellFormat& f) {
        f.kind = CellKind::Number;
        // Limits are held in the same whole units as parsed numbers, so the range check in
        // commitUserText is an exact integer comparison.
        f.minUnits = toUnits(limits.min);
        f.maxUnits = toUnits(limits.max);
        f.decimals = std::clamp(limits.decimals, 0, kMaxDecimals);
        f.separator = limits.separator;
    });
}

void CellSheet::setStaticCell(const CellRange& range) {
    updateFormat(range, [](CellFormat& f) { f.kind = CellKind::Static; });
}

void CellSheet::setComboCell(const CellRange& range, const ComboSettings& settings) {
    // A value that is not among the new items is cleared unless the list is editable.
    updateFormat(range, [&](CellFormat& f) {
        f.kind = CellKind::Combo;
        f.items = settings.items;
        f.editable = settings.editable;
        f.listWidth = settings.listWidth;
        f.autoSearch = settings.autoSearch;
    });
}

void CellSheet::setCheckBoxCell(const CellRange& range) {
    updateFormat(range, [](CellFormat& f) { f.kind = CellKind::CheckBox; });
}

void CellSheet::setButtonCell(const CellRange& range, const QString& caption, Bgr buttonColor) {
    updateFormat(range, [&](CellFormat& f) {
        f.kind = CellKind::Button;
        f.caption = caption;
        f.buttonColor = buttonColor;
    });
}

// The reference lasts only as long as some cell uses that format, so do not hold it across a
// change of settings.
const CellFormat& CellSheet::format(int col, int row) const {
    return isDataCell(col, row) ? *cellAt(col, row).format : *defaultFormat();
}

void CellSheet::setHAlign(const CellRange& range, HAlign align) {
    updateFormat(range, [&](CellFormat& f) { f.hAlign = align; });
}

void CellSheet::setVAlign(const CellRange& range, VAlign align) {
    updateFormat(range, [&](CellFormat& f) { f.vAlign = align; });
}

void CellSheet::setBold(const CellRange& range, bool bold) {
    updateFormat(range, [&](CellFormat& f) { f.bold = bold; });
}

// --- combo lists ---------------------------------------------------------

void CellSheet::appendComboItem(const CellRange& range, const QString& item) {
    updateFormat(range, [&](CellFormat& f) { f.items.append(item); });
}

void CellSheet::removeComboItem(const CellRange& range, int index) {
    updateFormat(range, [&](CellFormat& f) {
        // A bad index changes nothing. With items A, B, C and C selected, removing item 0 moves
        // the cell's index from 2 to 1; removing C itself clears the cell of a fixed list.
        if (index >= 0 && index < f.items.size()) f.items.removeAt(index);
    });
}

QString CellSheet::comboItem(int col, int row, int index) const {
    const QStringList& items = format(col, row).items;
    return index >= 0 && index < items.size() ? items[index] : QString();
}

int CellSheet::comboIndex(int col, int row) const {
    return isDataCell(col, row) ? cellAt(col, row).comboIndex : -1;
}

bool CellSheet::setComboIndex(int col, int row, int index) {
    if (kind(col, row) != CellKind::Combo || index < -1 || index >= comboCount(col, row))
        return false;
    Cell& cell = cellAt(col, row);
    // Index and value must change together. Setting the index directly also lets the second of two
    // equal items be selected, which a lookup by text cannot do.
    cell.comboIndex = index;
    cell.value = index < 0 ? QString() : cell.format->items[index];
    changed(CellRange::cell(col, row));
    return true;
}

// --- colours, locks, tips ------------------------------------------------

void CellSheet::setBackColor(const CellRange& range, Bgr color) {
    forEach(range, [&](Cell& cell) { cell.back = color; });
}

void CellSheet::setForeColor(const CellRange& range, Bgr color) {
    forEach(range, [&](Cell& cell) { cell.fore = color; });
}

Bgr CellSheet::backColor(int col, int row) const {
    return isDataCell(col, row) ? cellAt(col, row).back : colors::ButtonFace;
}

Bgr CellSheet::foreColor(int col, int row) const {
    return isDataCell(col, row) ? cellAt(col, row).fore : colors::Black;
}

void CellSheet::setLocked(const CellRange& range, bool locked) {
    // A lock takes effect only while the sheet is protected, as isOpen shows.
    forEach(range, [&](Cell& cell) { cell.locked = locked; });
}

bool CellSheet::isLocked(int col, int row) const {
    return isDataCell(col, row) && cellAt(col, row).locked;
}

void CellSheet::setProtected(bool on) {
    m_protected = on;
    // The whole sheet is reported, since the switch can open or close cells anywhere.
    if (m_observer) m_observer->cellsChanged(allCells());
}

void CellSheet::setReadOnly(bool on) {
    m_readOnly = on;
    if (m_observer) m_observer->cellsChanged(allCells());
}

bool CellSheet::isOpen(int col, int row) const {
    return isDataCell(col, row) && !m_readOnly && !(cellAt(col, row).locked && m_protected);
}

bool CellSheet::isEditable(int col, int row) const {
    if (!isOpen(col, row) || m_sums.count({row, col})) return false;
    const CellKind k = kind(col, row);
    // A button cell can be open and still not editable, because it takes no typed value.
    return k != CellKind::Static && k != CellKind::Button;
}

void CellSheet::setCellTip(int col, int row, const QString& tip) {
    if (isDataCell(col, row)) cellAt(col, row).tip = tip;
}

QString CellSheet::cellTip(int col, int row) const {
    return isDataCell(col, row) ? cellAt(col, row).tip : QString();
}

// --- headings and spans -----------------------------------------------------

void CellSheet::setHeadingRowCount(int count) {
    // Heading texts are keyed by row index and not removed here, so they show again if the count
    // grows back.
    m_headingRows = std::max(count, 0);
    if (m_observer) m_observer->headingsChanged();
}

void CellSheet::addSpan(const CellRange& range) {
    CellRange r = range;
    // Heading rows are kept in the kHeading + k form, so that row 0 and
    // heading row 1 stand next to each other.
    if (r.row == 0) r.row = kHeading;
    if (r.row2 == 0) r.row2 = kHeading;
    // A span of one cell is what spanAt answers anyway, so it is not stored.
    if (r.colCount() < 1 || r.rowCount() < 1 || (r.colCount() == 1 && r.rowCount() == 1)) return;
    m_spans.append(r);
    if (m_observer) m_observer->headingsChanged();
}

void CellSheet::clearSpans() {
    m_spans.clear();
    if (m_observer) m_observer->headingsChanged();
}

CellRange CellSheet::spanAt(int col, int row) const {
    if (row == 0) row = kHeading;
    // Where spans overlap, the one added first wins. A cell in no span comes back as a range of
    // itself.
    for (const CellRange& span : m_spans)
        if (span.contains(col, row)) return span;
    return CellRange::cell(col, row);
}

// --- rows ------------------------------------------------------------------

void CellSheet::deleteRows(int row, int count) {
    if (row < 1 || row > m_rows || count < 1) return;
    // Cut to the rows that exist: on 10 rows, deleting 5 from row 9 removes 2.
    count = std::min(count, m_rows - row + 1);
    const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * m_cols;
    m_cells.erase(first, first + static_cast<std::ptrdiff_t>(count) * m_cols);
    // The row count stays the same, with default rows filling up the end. Headings, spans and sums
    // keep their positions.
    m_cells.resize(static_cast<std::size_t>(m_cols) * m_rows, Cell{defaultFormat()});
    changed({1, row, m_cols, m_rows});
}

void CellSheet::moveData(const CellRange& source, int col, int row) {
    CellRange src = source;
    if (!clip(src)) return;
    // The values are all read before anything is cleared, since source and target may overlap.
    std::vector<QString> values;
    for (int r = src.row; r <= src.row2; ++r)
        for (int c = src.col; c <= src.col2; ++c) values.push_back(cellAt(c, r).value);
    const auto clear = [](Cell& cell) {
        cell.value.clear();
        cell.comboIndex = -1;
    };
    for (int r = src.row; r <= src.row2; ++r)
        for (int c = src.col; c <= src.col2; ++c) clear(cellAt(c, r));
    std::size_t i = 0;
    for (int r = 0; r < src.rowCount(); ++r) {
        for (int c = 0; c < src.colCount(); ++c, ++i) {
            // Values that would land outside the sheet are dropped, and their source cells stay
            // empty.
            if (!isDataCell(col + c, row + r)) continue;
            Cell& target = cellAt(col + c, row + r);
            clear(target);
            // The target keeps its own format. It was cleared first, so a value its kind refuses
            // leaves it empty.
            storeText(target, values[i]);
        }
    }
    const CellRange target{col, row, col + src.colCount() - 1, row + src.rowCount() - 1};
    // One box around source and target covers both: columns 1 to 2 moved to column 4 report
    // columns 1 to 5.
    changed({std::min(src.col, target.col), std::min(src.row, target.row),
             std::max(src.col2, target.col2), std::max(src.row2, target.row2)});
}

}  // namespace grid
