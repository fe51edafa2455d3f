// Sum cells and the sorting of rows.
#include "CellSheetPrivate.h"
#include "NumberText.h"
#include "platform/Cp932.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>

namespace grid {

namespace {

// The reverse of columnName: "AB" gives 1 * 26 + 2 = 28. Callers must pass letters A to Z only, in
// either case.
int lettersToColumn(const QString& letters) {
    int col = 0;
    for (const QChar c : letters) col = col * 26 + (c.toUpper().unicode() - u'A' + 1);
    return col;
}

// Value of a cell's text for sums: its number, 0 when it is none.
std::int64_t unitsOf(const QString& text) {
    const auto parsed = number::parse(text);
    return parsed ? parsed->units : 0;
}

}  // namespace

void CellSheet::setSum(int col, int row, const QList<CellRange>& sources) {
    if (!isDataCell(col, row)) return;
    // Ranges are stored uncut and clipped at each recalculation, so a source reaching past the
    // sheet takes in cells that are added later.
    m_sums[{row, col}] = sources;
    changed(CellRange::cell(col, row));
}

bool CellSheet::setFormula(int col, int row, const QString& formula) {
    static const QRegularExpression whole(QStringLiteral(R"(^\s*SUM\((.*)\)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression block(
        QStringLiteral(R"(^\s*([A-Za-z]+)(\d+)\s*(?::\s*([A-Za-z]+)(\d+))?\s*$)"));
    const auto match = whole.match(formula);
    // Nothing is stored until every part has been read, so a bad formula leaves an earlier sum in
    // place.
    if (!match.hasMatch() || !isDataCell(col, row)) return false;
    QList<CellRange> sources;
    for (const QString& part : match.captured(1).split(u',')) {
        const auto m = block.match(part);
        if (!m.hasMatch()) return false;
        CellRange r;
        r.col = lettersToColumn(m.captured(1));
        r.row = m.captured(2).toInt();
        r.col2 = m.captured(3).isEmpty() ? r.col : lettersToColumn(m.captured(3));
        r.row2 = m.captured(4).isEmpty() ? r.row : m.captured(4).toInt();
        // Corners may come in any order: "B3:A1" is stored as A1:B3, and formula() gives it back
        // that way.
        if (r.col2 < r.col) std::swap(r.col, r.col2);
        if (r.row2 < r.row) std::swap(r.row, r.row2);
        sources.append(r);
    }
    setSum(col, row, sources);
    return true;
}

QString CellSheet::formula(int col, int row) const {
    const auto it = m_sums.find({row, col});
    if (it == m_sums.end()) return {};
    QStringList parts;
    for (const CellRange& r : it->second) {
        QString part = columnName(r.col) + QString::number(r.row);
        if (r.col2 != r.col || r.row2 != r.row)
            part += u':' + columnName(r.col2) + QString::number(r.row2);
        parts.append(part);
    }
    return QStringLiteral("SUM(") + parts.join(u',') + u')';
}

void CellSheet::clearSum(int col, int row) {
    // The last total stays in the cell as an ordinary value, which can be edited again if the cell
    // is open.
    if (m_sums.erase({row, col})) changed(CellRange::cell(col, row));
}

// Whether a source cell other than the sum's own holds a number; sums among
// the sources are worked out already.
bool CellSheet::anyNumberIn(QList<CellRange> sources, int col, int row) const {
    // The list is taken by value because clip changes the ranges.
    for (CellRange& r : sources) {
        if (!clip(r)) continue;
        for (int y = r.row; y <= r.row2; ++y)
            for (int x = r.col; x <= r.col2; ++x)
                if (!(x == col && y == row) && number::parse(cellAt(x, y).value)) return true;
    }
    return false;
}

// A sum may add other sums; each is worked out once per recalculation, and
// a sum that reaches itself counts as 0 there. A sum beyond the range of
// the fixed point shows empty, or "0" where the cell limits its sum's length.
std::int64_t CellSheet::sumOf(int col, int row, std::map<std::pair<int, int>, int>& state) {
    const auto it = m_sums.find({row, col});
    if (it == m_sums.end()) return unitsOf(cellAt(col, row).value);
    // A missing entry starts at 0, not visited; 1 means being worked out and 2 finished. The
    // reference survives the recursion because a std::map does not move its entries when others
    // are inserted.
    int& mark = state[{row, col}];
    if (mark == 1) return 0;  // a cycle
    if (mark == 2) return unitsOf(cellAt(col, row).value);
    mark = 1;
    std::int64_t total = 0;
    bool overflow = false;
    for (CellRange r : it->second) {
        if (!clip(r)) continue;
        for (int y = r.row; y <= r.row2; ++y)
            for (int x = r.col; x <= r.col2; ++x)
                if (!(x == col && y == row))
                    overflow |= __builtin_add_overflow(total, sumOf(x, y, state), &total);
    }
    // Set before the returns below, so that a later visit reads the stored result.
    mark = 2;
    Cell& cell = cellAt(col, row);
    if (cell.format->sumEmptyOfNothing && !anyNumberIn(it->second, col, row)) {
        cell.value.clear();
        return 0;
    }
    const int maxChars = cell.format->sumMaxChars;
    // The sign and the decimal point count towards the length: with a limit of 4, -1234 has 5
    // characters and shows "0". Sums that add this one then get 0 too.
    if (maxChars > 0 && (overflow || number::plain(total).size() > maxChars)) {
        cell.value = QStringLiteral("0");
        return 0;
    }
    cell.value = overflow ? QString() : number::plain(total);
    return overflow ? 0 : total;
}

void CellSheet::recalculate() {
    // Shared by the whole pass, so a sum already worked out as the source of another is not added
    // up again.
    std::map<std::pair<int, int>, int> state;
    for (const auto& [at, sources] : m_sums) {
        const auto [row, col] = at;
        // A sum can lie outside after the sheet has shrunk, and cellAt must not be called for it.
        if (!isDataCell(col, row)) continue;
        const QString before = cellAt(col, row).value;
        sumOf(col, row, state);
        if (m_observer && cellAt(col, row).value != before)
            m_observer->cellsChanged(CellRange::cell(col, row));
    }
}

// --- sorting ------------------------------------------------------------------

namespace {

// Empty cells, then numbers by value, then texts by their bytes.
struct SortValue {
    int order = 0;
    std::int64_t units = 0;
    QByteArray bytes;

    int compare(const SortValue& o) const {
        if (order != o.order) return order < o.order ? -1 : 1;
        // Compared and not subtracted, because the difference of two large values could overflow.
        if (order == 1) return units == o.units ? 0 : (units < o.units ? -1 : 1);
        return bytes.compare(o.bytes);
    }
};

SortValue sortValueOf(const QString& text) {
    SortValue v;
    // Text of spaces alone sorts with the empty cells.
    if (text.trimmed().isEmpty()) return v;
    if (const auto parsed = number::parse(text)) {
        v.order = 1;
        v.units = parsed->units;
        return v;
    }
    v.order = 2;
    // Texts sort in the byte order of code page 932. One that cannot be converted is compared by
    // its UTF-8 bytes instead.
    const auto bytes = platform::utf8ToCp932(text.toStdString());
    v.bytes = bytes ? QByteArray::fromStdString(*bytes) : text.toUtf8();
    return v;
}

}  // namespace

void CellSheet::sortRows(const CellRange& block, const QList<SortKey>& keys) {
    CellRange r = block;
    if (!clip(r) || keys.isEmpty()) return;
    const int count = r.rowCount();
    std::vector<std::vector<SortValue>> values(count);
    // Keys are worked out once per row, from the text as shown, so the comparisons do no parsing.
    // A key column may lie outside the block that moves.
    for (int i = 0; i < count; ++i)
        for (const SortKey& key : keys) values[i].push_back(sortValueOf(text(key.col, r.row + i)));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sorts row offsets and not the rows: keys 30, 10, 20 give the order 1, 2, 0. Being stable, it
    // leaves rows with equal keys in their former order, in either direction.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            const int c = values[a][k].compare(values[b][k]);
            // The first key that differs decides. Descending turns the groups round as well:
            // texts, then numbers, then empty cells.
            if (c != 0) return keys[k].order == SortOrder::Ascending ? c < 0 : c > 0;
        }
        return false;
    });
    // Whole cells are copied out before any is written back, so format, colours, lock and tip
    // travel with the value. Columns outside the block stay where they are.
    std::vector<Cell> rows;
    rows.reserve(static_cast<std::size_t>(count) * r.colCount());
    for (int i = 0; i < count; ++i)
        for (int col = r.col; col <= r.col2; ++col) rows.push_back(cellAt(col, r.row + order[i]));
    std::size_t i = 0;
    for (int row = r.row; row <= r.row2; ++row)
        for (int col = r.col; col <= r.col2; ++col) cellAt(col, row) = rows[i++];
    // Sums belong to positions and do not move with the rows, so they are worked out again over
    // the new order.
    changed(r);
}

}  // namespace grid
