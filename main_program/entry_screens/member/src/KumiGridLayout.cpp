/*
 * Gives the member screen's grids their shape, headings, cell forms and sizes. designGrid picks
 * one of three designs by index, evens out the heading rows and then fits the control to its
 * cells; the twins copy only the shape, so that a cell is found in them at the same coordinates.
 * applyModeCells comes after the design, because it replaces some of the designed cell forms
 * according to the work mode.
 */
#include "KumiGridLayout.h"

#include <QString>

#include "grid/GridControl.h"
#include "ui/ScreenLook.h"

namespace ostrand::member {
namespace {

using grid::CellRange;
using grid::HAlign;
using grid::kHeading;

// Already in pixels, whereas the title height below is in twips and passes through ui::px.
constexpr int kRowPx = 15;
constexpr int kTitleHeight = 330;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Adds up column widths and row heights, so it must run after the last of them is set. Heading row
// 0 is addressed as 0, further heading rows as kHeading + k.
void fitToCells(grid::GridControl& g) {
    int width = 0;
    for (int col = 0; col <= g.maxCols(); ++col) width += g.columnWidth(col);
    int height = 0;
    for (int k = 0; k < g.headingRowCount(); ++k) height += g.rowHeight(k == 0 ? 0 : kHeading + k);
    for (int row = 1; row <= g.maxRows(); ++row) height += g.rowHeight(row);
    g.setFixedSize(width + 2, height + 2);
}

// The widest digits a premium column takes: its field's width.
int premiumDigits(int col) { return col == 3 ? 9 : 12; }

void designKey(grid::GridControl& g) {
    const char* headings[] = {"都道府県番号", "保険者番号", "群別", "抽出番号"};
    const int widths[] = {1185, 1350, 630, 945};
    g.setMaxCols(4);
    g.setMaxRows(1);
    g.setColumnWidth(0, 0);
    for (int col = 1; col <= 4; ++col) {
        g.setText(col, 0, u(headings[col - 1]));
        g.setColumnWidth(col, ui::px(widths[col - 1]));
    }
    // The first three keys are shown but not typed; only the number in column 4 is entered, with
    // exactly the digits set here.
    g.setStaticCell({1, 1, 3, 1});
    g.setLocked({1, 1, 3, 1}, true);
    g.setEditCell(CellRange::cell(4, 1), 5, 5);
    g.setTextChars(CellRange::cell(4, 1), grid::TextChars::Digits);
    g.setHAlign(g.allCells(), HAlign::Center);
}

void designPremiums(grid::GridControl& g) {
    const char* headings[] = {"保険料算定額", "減免等による額", "保険料調定額"};
    g.setMaxCols(3);
    g.setMaxRows(1);
    g.setColumnWidth(0, 0);
    for (int col = 1; col <= 3; ++col) {
        g.setText(col, 0, u(headings[col - 1]));
        g.setColumnWidth(col, ui::px(3000));
    }
    g.setRowHeight(1, ui::px(375) - 2);
}

// Row 1 is the member, the rows below are the other insured persons. Era, year and month in
// columns 5 to 7 share one heading, which is why their own heading texts are empty.
void designHousehold(grid::GridControl& g) {
    struct Column {
        const char* heading;
        int width;
    };
    // The entry numbers' column wider than designed, so that 10 to 12 show,
    // and the sex and insured lists, so that their items show whole.
    const Column columns[] = {
        {"", 270},     {"", 435},     {"組合員との続柄", 1425},
        {"性別", 660}, {"", 870},     {"", 690},
        {"", 660},     {"年齢", 675}, {"当該組合の国保\n被保険者である", 1890}};
    g.setMaxCols(9);
    g.setMaxRows(kTableRows);
    g.setHeadingRowCount(4);
    g.setColumnWidth(0, ui::px(825));
    // The span runs from heading row 0 to kHeading + 3, which covers the four heading rows.
    g.addSpan({0, 0, 0, kHeading + 3});
    g.addSpan({1, 0, 2, kHeading + 3});
    for (int col = 1; col <= 9; ++col) {
        const Column& c = columns[col - 1];
        g.setColumnWidth(col, ui::px(c.width));
        // Columns 1 and 2 are already covered by the span above, and 5 to 7 get theirs after the
        // loop.
        if (col >= 3 && (col < 5 || col > 7)) {
            g.setText(col, 0, u(c.heading));
            g.addSpan({col, 0, col, kHeading + 3});
        }
    }
    g.setText(5, 0, u("生年月"));
    g.addSpan({5, 0, 7, kHeading + 3});
    g.setText(0, 1, u("組合員"));
    g.setText(0, 2, u("その他\n被保険者"));
    g.addSpan({0, 2, 0, kTableRows});
    // The member's row shows 0 and the entries count from 1, so grid row 4 shows 3.
    for (int row = 1; row <= kTableRows; ++row) g.setText(2, row, QString::number(row - 1));
    g.setStaticCell({1, 1, 2, kTableRows});
    // The lists are empty here; SetCmb fills them later.
    g.setComboCell({3, 1, 5, kTableRows}, {});
    g.setComboCell(CellRange::cell(9, 1), {});
    g.setEditCell({6, 1, 7, kTableRows}, 2, 2);
    g.setTextChars({6, 1, 7, kTableRows}, grid::TextChars::Digits);
    g.setStaticCell({8, 1, 8, kTableRows});
    // Only the member's row has an insured flag. The cells below it become one merged, locked
    // area.
    g.setStaticCell({9, 2, 9, kTableRows});
    g.addSpan({9, 2, 9, kTableRows});
    g.setLocked({9, 2, 9, kTableRows}, true);
    g.setHAlign(g.allCells(), HAlign::Center);
    // Must follow the centring of the whole grid, which would otherwise override it for the year,
    // month and age.
    g.setHAlign({6, 1, 8, kTableRows}, HAlign::Right);
    g.setVAlign(g.allCells(), grid::VAlign::Center);
}

}  // namespace

void designGrid(int index, grid::GridControl& g) {
    g.setReDraw(false);
    g.setDefaultRowHeight(kRowPx);
    if (index == member::kKeyGrid)
        designKey(g);
    else if (index == member::kHouseholdGrid)
        designHousehold(g);
    else
        designPremiums(g);
    // For the household table this gives four heading rows of 13 pixels, and the first is then
    // raised to 16, making 55 in all.
    for (int k = 0; k < g.headingRowCount(); ++k)
        g.setRowHeight(k == 0 ? 0 : kHeading + k, index == member::kHouseholdGrid ? 13 : 16);
    if (index == member::kHouseholdGrid) g.setRowHeight(0, 16);
    fitToCells(g);
    g.setReDraw(true);
}

// A twin without codes stays empty, ready to hold counts for the same cells.
void designTwin(int index, grid::GridControl& twin, bool withCodes) {
    const member::GridShape shape = member::kGridShapes[static_cast<std::size_t>(index)];
    twin.setMaxCols(shape.columns);
    twin.setMaxRows(shape.rows);
    if (!withCodes) return;
    for (int row = 1; row <= shape.rows; ++row)
        for (int col = 1; col <= shape.columns; ++col)
            twin.setText(col, row, QString::fromLatin1(member::itemCodeAt(index, col, row)));
}

// The bar has no data rows: its text stands in heading row 0, so that row alone sets the visible
// height.
void designTitle(grid::GridControl& title) {
    title.setMaxCols(1);
    title.setMaxRows(0);
    title.setColumnWidth(0, 0);
    title.setFocusPolicy(Qt::NoFocus);
    title.setColumnWidth(1, ui::px(9060) - 2);
    title.setRowHeight(0, ui::px(kTitleHeight) - 2);
    title.setFixedSize(ui::px(9060), ui::px(kTitleHeight));
}

// The block number must lie between 1 and 4, as it indexes the captions. The year is written as a
// plain number between the era name and the caption.
void setBlockTitle(grid::GridControl& title, int block, const QString& eraName, int year) {
    const char* captions[] = {
        "年度 保険料賦課状況(基礎賦課額)", "年度 保険料賦課状況(後期高齢者支援金賦課額)",
        "年度 保険料賦課状況(介護納付金賦課額)", "年度 保険料賦課状況(後期高齢者賦課額)"};
    title.setText(1, 0, eraName + QString::number(year) + u(captions[block - 1]));
}

// The premium cells are handled in every mode, whereas the household cells change form in new mode
// only and otherwise keep the designed text form.
void applyModeCells(int index, grid::GridControl& g, WorkMode mode) {
    const bool readOnly = !editable(mode);
    if (index >= 1 && index <= 4) {
        for (int col = 1; col <= 3; ++col) {
            const CellRange cell = CellRange::cell(col, 1);
            const int digits = premiumDigits(col);
            if (mode == WorkMode::Modify) {
                g.setEditCell(cell, digits, digits);
                g.setTextChars(cell, grid::TextChars::Amount);
            } else {
                // The upper limit matches the digits: column 3 takes 9 digits and so at most
                // 999999999, the other two 12.
                g.setNumberCell(cell, {0, digits == 9 ? 999999999.0 : 999999999999.0, 0, true});
            }
            g.setHAlign(cell, HAlign::Right);
            g.setVAlign(cell, grid::VAlign::Center);
            g.setLocked(cell, readOnly);
        }
    } else if (index == member::kKeyGrid) {
        g.setLocked(CellRange::cell(4, 1), readOnly);
    } else if (index == member::kHouseholdGrid && mode == WorkMode::New) {
        // The year is limited to 1 to 64 and the month to 1 to 12.
        g.setNumberCell({6, 1, 6, kTableRows}, {1, 64, 0, true});
        g.setNumberCell({7, 1, 7, kTableRows}, {1, 12, 0, true});
        g.setHAlign({6, 1, 7, kTableRows}, HAlign::Right);
        g.setVAlign({6, 1, 7, kTableRows}, grid::VAlign::Center);
    }
}

}  // namespace ostrand::member
