/*
 * Lays out the insurer screen's three grids and the title and twin grids that go with them.
 * designGrid builds a grid as text cells, greys and locks the places without an item, and fixes
 * the widget's size once the widths and heights are set. SetGoukeiCell instead gives the count and
 * income cells a numeric form, with formulas in the locked sum cells. Positions are given as
 * column before row, and a range as first column, first row, last column, last row.
 */
#include "HokenshaGridLayout.h"

#include "grid/GridControl.h"
#include "ui/ScreenLook.h"

namespace ostrand::insurer {
namespace {

using grid::CellRange;
using grid::HAlign;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// One label for each row of the count grid, with row 1 at index 0 and the total row at index 15.
// designCounts reads 20 entries, so labels and rows must change together.
constexpr const char* kAgeClasses[] = {"　０歳 ～ 　４歳",
                                       "　５歳 ～ 　９歳",
                                       "１０歳 ～ １４歳",
                                       "１５歳 ～ １９歳",
                                       "２０歳 ～ ２４歳",
                                       "２５歳 ～ ２９歳",
                                       "３０歳 ～ ３４歳",
                                       "３５歳 ～ ３９歳",
                                       "４０歳 ～ ４４歳",
                                       "４５歳 ～ ４９歳",
                                       "５０歳 ～ ５４歳",
                                       "５５歳 ～ ５９歳",
                                       "６０歳 ～ ６４歳",
                                       "６５歳 ～ ６９歳",
                                       "７０歳 ～ ７５歳",
                                       "計",
                                       "（再掲）組合員数",
                                       "（再掲）その他",
                                       "（別掲）後期高齢被保険者で ある組合員数",
                                       "（再掲）７５歳未満"};

// The widths count characters, and each maximum is the largest whole number of that many digits,
// so a width and its maximum must change together.
constexpr int kCountWidth = 7;
constexpr int kIncomeWidth = 12;
constexpr double kCountMax = 9999999;
constexpr double kIncomeMax = 999999999999;

// Reads the widths and heights already set, so it has to run after the grid's design. Column 0 and
// row 0 are the headings and count towards the size; a column of width 0 adds nothing.
void fitToCells(grid::GridControl& g) {
    int width = 0;
    for (int col = 0; col <= g.maxCols(); ++col) width += g.columnWidth(col);
    int height = g.rowHeight(0);
    for (int row = 1; row <= g.maxRows(); ++row) height += g.rowHeight(row);
    g.setFixedSize(width + 2, height + 2);
}

// The designed text cells of counts and incomes: any characters, at most
// the field's bytes, right-aligned.
void amountCells(grid::GridControl& g, const CellRange& cells, int bytes) {
    g.setEditCell(cells, 60, bytes);
    g.setHAlign(cells, HAlign::Right);
    g.setVAlign(cells, grid::VAlign::Center);
}

void designKey(grid::GridControl& g) {
    g.setMaxCols(3);
    g.setMaxRows(1);
    const char* headings[] = {"都道府県番号", "保険者番号", "保険者区分"};
    const int widths[] = {1185, 1050, 3075};
    // Width 0 takes the row heading column out of view, as this grid's single row has no label.
    g.setColumnWidth(0, 0);
    for (int col = 1; col <= 3; ++col) {
        g.setText(col, 0, u(headings[col - 1]));
        g.setColumnWidth(col, ui::px(widths[col - 1]));
    }
    g.setEditCell(g.allCells(), 60, 0);
    // The two plain codes are centred; the category cell holds a code followed by a name and is
    // aligned left.
    g.setHAlign({1, 1, 2, 1}, HAlign::Center);
    g.setHAlign(CellRange::cell(3, 1), HAlign::Left);
    g.setRowHeight(0, ui::px(375));
    g.setRowHeight(1, ui::px(300));
}

void designCounts(grid::GridControl& g) {
    g.setMaxCols(3);
    g.setMaxRows(20);
    // The two designed heading columns stand as one: the age classes and
    // the restated lines share its width.
    g.setColumnWidth(0, ui::px(255 + 2415));
    const char* headings[] = {"計", "一般被保険者数", "退職被保険者等数"};
    for (int col = 1; col <= 3; ++col) {
        g.setText(col, 0, u(headings[col - 1]));
        g.setColumnWidth(col, ui::px(2080));
    }
    g.setText(0, 0, u("年齢階級別"));
    g.setRowHeight(0, ui::px(375));
    for (int row = 1; row <= 20; ++row) {
        g.setText(0, row, u(kAgeClasses[row - 1]));
        // Row 19 has the longest label and gets 450 twips instead of 300.
        g.setRowHeight(row, ui::px(row == 19 ? 450 : 300));
    }
    amountCells(g, g.allCells(), kCountWidth);
    // Joins columns 2 and 3 from kBlockFirstRow down to row 20, the same block that
    // lockNotApplicable greys and locks.
    g.addSpan({2, kBlockFirstRow, 3, 20});
}

void designIncomes(grid::GridControl& g) {
    g.setMaxCols(4);
    g.setMaxRows(1);
    g.setColumnWidth(0, 0);
    const char* headings[] = {"一般被保険者分", "退職被保険者等分　", "計",
                              "（再掲）介護保険   第2号被保険者分"};
    for (int col = 1; col <= 4; ++col) {
        g.setText(col, 0, u(headings[col - 1]));
        g.setColumnWidth(col, ui::px(2230));
    }
    g.setRowHeight(0, ui::px(375));
    g.setRowHeight(1, ui::px(285));
    amountCells(g, g.allCells(), kIncomeWidth);
}

void numberCells(grid::GridControl& g, const CellRange& cells, double max) {
    g.setNumberCell(cells, {0, max, 0, true});
    g.setHAlign(cells, HAlign::Right);
    g.setVAlign(cells, grid::VAlign::Center);
}

// A sum shows "0" once its plain value outgrows its field.
void sumCell(grid::GridControl& g, int col, int row, const QString& formula, int width) {
    g.setFormula(col, row, formula);
    // Changes just this member of the cell's format, leaving the number form set by numberCells in
    // place.
    g.updateFormat(CellRange::cell(col, row),
                   [width](grid::CellFormat& f) { f.sumMaxChars = width; });
    // Locked so that typing cannot replace the formula's result.
    g.setLocked(CellRange::cell(col, row), true);
}

}  // namespace

// Any index other than the key and count grids is laid out as the income grid. Redrawing is held
// off until the whole design is done.
void designGrid(int index, grid::GridControl& g) {
    g.setReDraw(false);
    switch (index) {
        case kKeyGrid:
            designKey(g);
            break;
        case kCountGrid:
            designCounts(g);
            break;
        default:
            designIncomes(g);
            break;
    }
    // White goes on first, because lockNotApplicable colours its cells afterwards; in the other
    // order the white would cover their grey.
    g.setBackColor(g.allCells(), grid::colors::White);
    if (index == kCountGrid) lockNotApplicable(g);
    fitToCells(g);
    g.setReDraw(true);
}

void designTitleGrid(grid::GridControl& title, const QString& text,
                     const grid::GridControl& under) {
    // Only the corner shows: the grid is cut below its heading row.
    title.setMaxCols(1);
    title.setMaxRows(1);
    // The grid below must already have its final size, since its width is read here. The 2 pixels
    // left out match those fitToCells adds around the cells.
    title.setColumnWidth(0, under.width() - 2);
    title.setColumnHidden(1, true);
    title.setRowHeight(0, ui::px(300));
    title.setText(0, 0, text);
    title.setFocusPolicy(Qt::NoFocus);
    title.setFixedSize(under.width(), ui::px(300) + 2);
}

// Gives a second grid the shape of the shown one, filled with "0" or with item codes. The index is
// not checked and must lie within kGridShapes.
void designTwin(int index, grid::GridControl& twin, bool withCodes) {
    const GridShape shape = kGridShapes[static_cast<std::size_t>(index)];
    twin.setMaxCols(shape.columns);
    twin.setMaxRows(shape.rows);
    if (!withCodes) {
        twin.setNumberCell(twin.allCells(), {});
        for (int row = 1; row <= shape.rows; ++row)
            for (int col = 1; col <= shape.columns; ++col) twin.setText(col, row, u("0"));
        return;
    }
    // findCell returns null where no item exists, as in column 3 of row 15, and that cell gets no
    // text.
    for (int row = 1; row <= shape.rows; ++row)
        for (int col = 1; col <= shape.columns; ++col)
            if (const InsurerCell* cell = findCell(index, col, row))
                twin.setText(col, row, QString::fromLatin1(cell->code()));
}

void lockNotApplicable(grid::GridControl& g) {
    for (const CellRange& cells : {CellRange::cell(kNotApplicableCol, kNotApplicableRow),
                                   CellRange{2, kBlockFirstRow, 3, 20}}) {
        g.setBackColor(cells, grid::colors::ButtonFace);
        g.setNumberCell(cells, {});
        g.setLocked(cells, true);
    }
}

// The key grid holds codes and has no sums, so its index falls through both branches and nothing
// changes.
void SetGoukeiCell(int index, grid::GridControl& g) {
    if (index == kCountGrid) {
        numberCells(g, {1, 1, 1, 15}, kCountMax);
        // arg replaces both %1 marks with the row: row 4 gets SUM(B4:C4) in column A, where A, B
        // and C are columns 1, 2 and 3.
        for (int row = 1; row <= 15; ++row)
            sumCell(g, 1, row, QStringLiteral("SUM(B%1:C%1)").arg(row), kCountWidth);
        numberCells(g, {2, 1, 3, 20}, kCountMax);
        numberCells(g, {1, 16, 1, 20}, kCountMax);
        // Adds up the row sums, which are formulas themselves, so an entry in B4 reaches this
        // total through A4.
        sumCell(g, 1, kTotalRow, QStringLiteral("SUM(A1:A15)"), kCountWidth);
        sumCell(g, 2, kTotalRow, QStringLiteral("SUM(B1:B15)"), kCountWidth);
        sumCell(g, 3, kTotalRow, QStringLiteral("SUM(C1:C15)"), kCountWidth);
        // Rows 17 to 20 of the first column are entered by hand and stay outside the sums, so they
        // must accept typing.
        g.setLocked({1, 17, 1, 20}, false);
    } else if (index == kIncomeGrid) {
        numberCells(g, g.allCells(), kIncomeMax);
        // Column 4 is left out of the sum: with 1,500 and 500 in the first two columns, column 3
        // shows 2,000 whatever column 4 holds.
        sumCell(g, 3, 1, QStringLiteral("SUM(A1:B1)"), kIncomeWidth);
    }
}

}  // namespace ostrand::insurer
