// The cells of one grid: texts, kinds of cell with their limits, colours,
// locks, headings and joined cells, sum cells and sorting. No widget: the
// grid's model shows a sheet, and tests can drive one without a window.
#pragma once

#include "grid/CellTypes.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace grid {

// Told of every change, so that a model can pass it on to its views.
class SheetObserver {
  public:
    virtual ~SheetObserver() = default;
    virtual void cellsChanged(const CellRange& range) = 0;
    virtual void headingsChanged() = 0;
    // Around a change of MaxRows or MaxCols.
    virtual void aboutToResize(int newCols, int newRows) = 0;
    virtual void resized() = 0;
    // The user changed a cell's value through an editor.
    virtual void userEdited(int col, int row) = 0;
};

class CellSheet {
  public:
    CellSheet(int cols = 1, int rows = 1);
    virtual ~CellSheet();
    CellSheet(const CellSheet&) = delete;
    CellSheet& operator=(const CellSheet&) = delete;

    void setObserver(SheetObserver* observer) { m_observer = observer; }

    // Size. New cells are empty Edit cells, unlocked, white with black text.
    int maxCols() const { return m_cols; }
    int maxRows() const { return m_rows; }
    void setMaxCols(int cols);
    void setMaxRows(int rows);
    // The last row with a non-empty text in any column; 0 when none.
    int lastDataRow() const;
    // The whole data area, (1, 1) to (MaxCols, MaxRows).
    CellRange allCells() const { return {1, 1, m_cols, m_rows}; }
    bool isDataCell(int col, int row) const;

    // Text. A number cell shows its value formatted ("1,234,567"); a combo
    // cell its selected item or typed text; a check box "1" or "0". Row 0,
    // column 0 and kHeading + k address the headings. setText is the
    // program's write: it is not held to the user's limits, but refuses a
    // text that is not a number for a number cell and any write to a sum
    // cell (false, cell unchanged).
    QString text(int col, int row) const;
    bool setText(int col, int row, const QString& text);
    // Empties the values of the block; kinds, lists, locks, colours and sum
    // cells stay.
    void clearRange(const CellRange& range);

    // The user's write through an editor: refused (false) when the cell is
    // not editable or the text breaks the cell's limits.
    bool commitUserText(int col, int row, const QString& text);
    bool commitUserComboIndex(int col, int row, int index);

    // Kinds of cell, set on a block. Setting a kind keeps the alignment.
    void setEditCell(const CellRange& range, int maxChars = 0, int maxBytes = 0);
    // The characters the user may put into the edit cells of the block.
    void setTextChars(const CellRange& range, TextChars chars);
    // True when every character of `text` is one the class takes.
    static bool fitsChars(TextChars chars, const QString& text);
    void setNumberCell(const CellRange& range, const NumberLimits& limits);
    void setStaticCell(const CellRange& range);
    void setComboCell(const CellRange& range, const ComboSettings& settings);
    void setCheckBoxCell(const CellRange& range);
    void setButtonCell(const CellRange& range, const QString& caption,
                       Bgr buttonColor = colors::ButtonFace);
    // Any other change of settings on a block, e.g. only the maximum.
    void updateFormat(const CellRange& range, const std::function<void(CellFormat&)>& change);
    const CellFormat& format(int col, int row) const;
    CellKind kind(int col, int row) const { return format(col, row).kind; }

    // Combo lists. Removing the selected item clears the selection.
    void appendComboItem(const CellRange& range, const QString& item);
    void removeComboItem(const CellRange& range, int index);
    int comboCount(int col, int row) const { return format(col, row).items.size(); }
    QString comboItem(int col, int row, int index) const;
    int comboIndex(int col, int row) const;
    // -1 clears the selection; an index outside the list is refused.
    bool setComboIndex(int col, int row, int index);

    // Colours, exactly as set (see Bgr). Defaults: white back, black text.
    void setBackColor(const CellRange& range, Bgr color);
    void setForeColor(const CellRange& range, Bgr color);
    Bgr backColor(int col, int row) const;
    Bgr foreColor(int col, int row) const;

    // Locks hold only while the sheet protects locked cells (on by
    // default). Static and button cells are never typed into.
    void setLocked(const CellRange& range, bool locked);
    bool isLocked(int col, int row) const;
    void setProtected(bool on);
    bool isProtected() const { return m_protected; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    // Open: not read-only and not locked under protection (a button cell
    // answers clicks only then).
    bool isOpen(int col, int row) const;
    // Open, and of a kind the user types into or picks from.
    bool isEditable(int col, int row) const;

    void setHAlign(const CellRange& range, HAlign align);
    void setVAlign(const CellRange& range, VAlign align);
    void setBold(const CellRange& range, bool bold);

    // A fixed tip of a cell, shown when no screen answers the tip request.
    void setCellTip(int col, int row, const QString& tip);
    QString cellTip(int col, int row) const;

    // The letters of a column in sums and unset headings: 1 "A", 27 "AA".
    static QString columnName(int col);
    // A combo list as the screens write it: items each ended by a TAB
    // ("\tA\tB\t" is an empty item, "A" and "B").
    static QStringList splitList(const QString& tabText);

    // Headings: one or more heading rows over the columns, one heading
    // column before the rows. An unset column heading shows the column's
    // letters in the bottom heading row; an unset row heading its number.
    int headingRowCount() const { return m_headingRows; }
    void setHeadingRowCount(int count);
    // Row index of heading row k for text() and spans (0 for the top row).
    static int headingRow(int k) { return k == 0 ? 0 : kHeading + k; }
    bool isHeading(int col, int row) const { return row <= 0 || col <= 0; }
    // Heading row k (0 at the top) of an address, or -1 for a data row.
    int headingIndex(int row) const;

    // Joined cells, in the headings or in the data area: the first cell of
    // the block shows its text over the whole block.
    void addSpan(const CellRange& range);
    void clearSpans();
    const QList<CellRange>& spans() const { return m_spans; }
    // The joined block that covers a cell, or the cell alone.
    CellRange spanAt(int col, int row) const;

    // Sum cells: the cell shows the sum of the number values of its source
    // blocks, kept up to date on every change. `formula` takes the form
    // "SUM(A1:B2)" (columns as letters, data rows as numbers; several blocks
    // separated by commas); false when it does not parse.
    void setSum(int col, int row, const QList<CellRange>& sources);
    bool setFormula(int col, int row, const QString& formula);
    QString formula(int col, int row) const;
    void clearSum(int col, int row);

    // Sorts the rows of the block by the keys in order of precedence,
    // moving whole cells (text, colours, settings) of the block's columns.
    // Numbers compare by value, other texts by their code page 932 bytes;
    // empty cells come first in ascending order. Equal rows keep their
    // order. Sum cells keep their places.
    void sortRows(const CellRange& block, const QList<SortKey>& keys);
    // Deletes rows; the rows below move up and empty rows fill the end, so
    // MaxRows stays. Sum cells and joined cells keep their places.
    void deleteRows(int row, int count);
    // Moves the values of a block to start at (col, row); cells of the
    // source that the target does not cover are emptied.
    void moveData(const CellRange& source, int col, int row);

  private:
    struct Cell;
    using FormatPtr = std::shared_ptr<const CellFormat>;

    Cell& cellAt(int col, int row);
    const Cell& cellAt(int col, int row) const;
    // Clips a block to the data area; false when nothing is left.
    bool clip(CellRange& range) const;
    void changed(const CellRange& range);
    void recalculate();
    QString displayText(const Cell& cell) const;
    void forEach(const CellRange& range, const std::function<void(Cell&)>& fn);
    bool storeText(Cell& cell, const QString& text);
    std::int64_t sumOf(int col, int row, std::map<std::pair<int, int>, int>& state);
    bool anyNumberIn(QList<CellRange> sources, int col, int row) const;

    int m_cols;
    int m_rows;
    std::vector<Cell> m_cells;
    int m_headingRows = 1;
    QHash<QPair<int, int>, QString> m_colHeadings;  // (col, heading row k)
    QHash<int, QString> m_rowHeadings;
    QList<CellRange> m_spans;
    std::map<std::pair<int, int>, QList<CellRange>> m_sums;  // (row, col)
    bool m_protected = true;
    bool m_readOnly = false;
    SheetObserver* m_observer = nullptr;
};

}  // namespace grid
