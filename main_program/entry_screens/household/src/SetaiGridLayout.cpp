#include "SetaiGridLayout.h"

#include <QStringList>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "grid/GridControl.h"
#include "ostrand/HouseholdCellMap.h"
#include "ui/ScreenLook.h"

namespace ostrand::household {
namespace {

using grid::CellRange;
using grid::HAlign;
using grid::kHeading;

// Height of the data rows, and of the heading rows of each grid from the
// top (grid 1's top row holds two lines over the paired columns).
constexpr int kRowPx = 14;
constexpr std::array<int, 4> kHeadingRowPx[] = {{14},         {28, 14},     {14, 14, 14},
                                                {14, 14, 14}, {14, 14, 14}, {13, 13, 13, 13}};

// How a column looks; what its cells hold (item, width, rule, list) is the
// cell map's.
struct Column {
    const char* heading;
    int width;  // twips
    HAlign align;
};

constexpr HAlign L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

// Grid 1, household items; columns 11 to 16 pair a levy and a payment
// under one heading.
constexpr Column kHousehold[] = {
    {"区番号\n(E群\nのみ)", 760, C},
    {"群別", 435, C},
    // Wider than designed, so that six digits show.
    {"抽出\n番号", 800, C},
    {"擬制\n世帯\nであるか", 765, C},
    {"市町村民税", 645, C},
    {"軽減\n世帯", 690, C},
    {"軽減判定被保険者数 ", 705, R},
    {"軽減判定所得", 1185, R},
    {"世帯主\n職業区分", 840, C},
    {"主たる\n所得者\n職業区分", 810, C},
    {"年度保険料(税)\n<医療給付費分>", 900, R},
    {"", 900, R},
    {"年度保険料(税)\n<後期高齢者支援金分>", 945, R},
    {"", 945, R},
    {"年度保険料(税)\n<介護納付金分>", 885, R},
    {"", 915, R},
    {"短期被保険者証等\n交付状況", 915, C},
    {"保険料(税)賦課\n特例措置", 930, C},
};

// Grids 2 to 4, one block of premiums each (grid 2 with the tenth column).
constexpr Column kPremiums[] = {
    {"所得割額", 1230, R},
    {"資産割額", 1230, R},
    {"均等割額", 1000, R},
    {"平等割額", 1005, R},
    {"計", 1230, R},
    {"保険料（税）\n軽減額", 1000, R},
    {"減免等による額", 1230, R},
    {"賦課限度額を\n超える額", 1230, R},
    {"保険料（税）\n調定額", 1000, R},
    {"固定資産税額\n(土地・家屋)\n(", 1230, R},
};

// Grid 5, persons; columns 6 to 9 all show the birth month D05.
constexpr Column kPersons[] = {
    {"", 225, C},
    // Wider than designed, so that the numbers 10 to 12 are not cut.
    {"", 375, C},
    // The lists wider than designed, so that their items show whole.
    {"被保険者\n区分", 1560, C},
    {"世帯主\nとの\n続柄", 1095, C},
    {"性別", 645, C},
    {"生年月", 825, C},
    // Year, month and age wider than designed, so that their digits show.
    {"", 390, R},
    {"", 390, R},
    {"年齢", 390, R},
    {"所得\nの\n有無", 675, C},
    {"所得の種類", 1095, L},
    {"総所得金額\n山林所得金額", 1185, R},
    {"雑損失の\n繰越控除額", 1050, R},
    {"分離譲渡\n所得金額\n(特別控除後\nの金額)", 1185, R},
    {"基礎\n控除額", 900, R},
    {"課税標準額", 1185, R},
    {"年金収入額\n(公的年金等\n控除前の額)", 1185, R},
};

constexpr grid::Bgr kPersonButtonFace = 13160660;  // &HC8D0D4

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

std::span<const Column> columnsOf(int index) {
    switch (index) {
        case 1:
            return kHousehold;
        case 2:
            return kPremiums;
        case 3:
        case 4:
            return std::span(kPremiums).first(9);
        case 5:
            return kPersons;
        default:
            return {};
    }
}

// The cell map's cell at the top of a data column: all rows of a column
// hold the same kind of item.
const household::HouseholdCell& cellOf(int index, int col) {
    const household::HouseholdCell* cell = household::findCell(index, col, 1);
    assert(cell);
    return *cell;
}

// The designed form of one column's cells of `rows`, by the cell map's
// rule: lists, typed digits (amounts also "," and "-") of the field's
// width, or text the screen writes (also a column without an item).
void applyForm(grid::GridControl& g, int index, const Column& c, int col, int row, int row2) {
    const CellRange cells{col, row, col, row2};
    const household::HouseholdCell* cell = household::findCell(index, col, 1);
    if (cell && cell->isCombo()) {
        g.setComboCell(cells, {});
    } else if (!cell || cell->rule == CellRule::PersonNumber || cell->rule == CellRule::Age) {
        g.setStaticCell(cells);
    } else {
        g.setEditCell(cells, cell->textLength(), cell->textLength());
        g.setTextChars(cells, cell->rule == CellRule::Amount ? grid::TextChars::Amount
                                                             : grid::TextChars::Digits);
    }
    g.setHAlign(cells, c.align);
}

void designKey(grid::GridControl& g) {
    g.setMaxCols(2);
    g.setMaxRows(1);
    g.setText(1, 0, u("都道府県番号"));
    g.setText(2, 0, u("保険者番号"));
    g.setColumnWidth(0, 0);
    g.setColumnWidth(1, ui::px(1185));
    g.setColumnWidth(2, ui::px(1050));
    g.setEditCell(g.allCells(), 60, 0);
    g.setHAlign(g.allCells(), HAlign::Center);
}

void designHousehold(grid::GridControl& g) {
    g.setMaxCols(18);
    g.setMaxRows(1);
    g.setHeadingRowCount(2);
    // Narrower than designed (it shows "1"), so the grid fits the window.
    g.setColumnWidth(0, ui::px(225));
    g.addSpan({0, 0, 0, kHeading + 1});
    for (int col = 1; col <= 18; ++col) {
        const Column& c = kHousehold[col - 1];
        g.setColumnWidth(col, ui::px(c.width));
        applyForm(g, 1, c, col, 1, 1);
        const bool paired = col >= 11 && col <= 16;
        if (paired) {
            g.setText(col, kHeading + 1, u(col % 2 == 1 ? "調定額" : "収納額"));
            if (col % 2 == 1) {
                g.setText(col, 0, u(c.heading));
                g.addSpan({col, 0, col + 1, 0});
            }
        } else {
            g.setText(col, 0, u(c.heading));
            g.addSpan({col, 0, col, kHeading + 1});
        }
    }
    g.setLocked(CellRange::cell(2, 1), true);
}

void designPremiums(int index, grid::GridControl& g) {
    const std::span<const Column> cols = columnsOf(index);
    const int n = static_cast<int>(cols.size());
    g.setMaxCols(n);
    g.setMaxRows(3);
    g.setHeadingRowCount(3);
    g.setColumnWidth(0, ui::px(1545));
    g.addSpan({0, 0, 0, kHeading + 2});
    g.setText(1, 0, u("年度　保険料（税）賦課状況"));
    g.addSpan({1, 0, 9, 0});
    g.setText(1, kHeading + 1, u("保険料（税）算定額"));
    g.addSpan({1, kHeading + 1, 5, kHeading + 1});
    for (int col = 1; col <= n; ++col) {
        const Column& c = cols[static_cast<std::size_t>(col - 1)];
        g.setColumnWidth(col, ui::px(c.width));
        applyForm(g, index, c, col, 1, 3);
        if (col <= 5) {
            g.setText(col, kHeading + 2, u(c.heading));
        } else if (col <= 9) {
            g.setText(col, kHeading + 1, u(c.heading));
            g.addSpan({col, kHeading + 1, col, kHeading + 2});
        } else {
            g.setText(col, 0, u(c.heading));
            g.addSpan({col, 0, col, kHeading + 2});
        }
    }
    g.setText(0, 1, u("一般被保険者分"));
    g.setText(0, 2, u("退職被保険者等分"));
    g.setText(0, 3, u("計"));
}

void designPersons(grid::GridControl& g) {
    g.setMaxCols(17);
    g.setMaxRows(kTotalRow);
    g.setHeadingRowCount(4);
    g.setColumnWidth(0, ui::px(660));
    g.addSpan({0, 0, 0, kHeading + 3});
    g.addSpan({1, 0, 2, kHeading + 3});
    for (int col = 1; col <= 17; ++col) {
        const Column& c = kPersons[col - 1];
        g.setColumnWidth(col, ui::px(c.width));
        applyForm(g, 5, c, col, 1, kPersonRows);
        if (col >= 3 && col != 6 && col != 7 && col != 8) {
            g.setText(col, 0, u(c.heading));
            g.addSpan({col, 0, col, kHeading + 3});
        }
    }
    g.setText(6, 0, u("生年月"));
    g.addSpan({6, 0, 8, kHeading + 3});
    g.setButtonCell({1, 1, 1, kPersonRows}, u("削"), kPersonButtonFace);
    g.setBackColor({1, 1, 2, kTotalRow}, kPersonButtonFace);
    for (int row = 1; row <= kPersonRows; ++row) g.setText(2, row, QString::number(row - 1));
    g.setText(0, 1, u("世帯主"));
    g.setText(0, 2, u("世帯員"));
    g.addSpan({0, 2, 0, kPersonRows});
    g.setText(0, kTotalRow, u("計"));
    // The total row: one joined cell under the codes, the totals beside it.
    g.setStaticCell({1, kTotalRow, 11, kTotalRow});
    g.addSpan({1, kTotalRow, 11, kTotalRow});
    g.setEditCell({12, kTotalRow, 17, kTotalRow}, 20, 20);
    g.setHAlign({12, kTotalRow, 17, kTotalRow}, HAlign::Right);
    g.setLocked({9, 1, 9, kPersonRows}, true);
    g.setLocked({2, kTotalRow, 17, kTotalRow}, true);
}

}  // namespace

void designGrid(int index, grid::GridControl& g) {
    g.setReDraw(false);
    g.setDefaultRowHeight(kRowPx);
    switch (index) {
        case 0:
            designKey(g);
            break;
        case 1:
            designHousehold(g);
            break;
        case 5:
            designPersons(g);
            break;
        default:
            designPremiums(index, g);
            break;
    }
    for (int k = 0; k < g.headingRowCount(); ++k)
        g.setRowHeight(k == 0 ? 0 : kHeading + k,
                       kHeadingRowPx[index][static_cast<std::size_t>(k)]);
    fitToCells(g);
    g.setReDraw(true);
}

QString itemCodeAt(int index, int col, int row) {
    const household::HouseholdCell* cell = household::findCell(index, col, row);
    return cell ? QString::fromLatin1(cell->item()) : QString();
}

void designTwin(int index, grid::GridControl& twin, bool withCodes) {
    const int cols = household::kGridShapes[static_cast<std::size_t>(index)].columns;
    const int rows = household::kGridShapes[static_cast<std::size_t>(index)].rows;
    twin.setMaxCols(cols);
    twin.setMaxRows(rows);
    if (!withCodes) return;
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) twin.setText(col, row, itemCodeAt(index, col, row));
}

void makeNewModeCells(int index, grid::GridControl& g) {
    const auto numberCells = [&g](const CellRange& cells, int64_t min, int64_t max) {
        g.setNumberCell(cells, {static_cast<double>(min), static_cast<double>(max), 0, true});
        g.setHAlign(cells, HAlign::Right);
        g.setVAlign(cells, grid::VAlign::Bottom);
    };
    // A sum shows 0 when it outgrows its field (digits and sign).
    const auto sumWidth = [&g](const CellRange& cells, const household::HouseholdCell& cell) {
        g.updateFormat(cells, [&cell](grid::CellFormat& f) { f.sumMaxChars = cell.width(); });
    };
    const int n = household::kGridShapes[static_cast<std::size_t>(index)].columns;
    if (index == 1) {
        g.setLocked(CellRange::cell(2, 1), true);
        for (int col = 1; col <= n; ++col) {
            const household::HouseholdCell& cell = cellOf(index, col);
            if (cell.rule == household::CellRule::Amount)
                numberCells(CellRange::cell(col, 1), cell.minimum(), cell.maximum());
        }
    } else if (index >= 2 && index <= 4) {
        g.setLocked({5, 1, 5, 3}, true);
        g.setLocked({1, 3, n, 3}, true);
        for (int col = 1; col <= n; ++col) {
            const household::HouseholdCell& cell = cellOf(index, col);
            numberCells({col, 1, col, 3}, cell.minimum(), cell.maximum());
            sumWidth({col, 3, col, 3}, cell);
            const QString letter = grid::CellSheet::columnName(col);
            g.setFormula(col, 3, QStringLiteral("SUM(%1%2:%1%3)").arg(letter).arg(1).arg(2));
        }
        sumWidth({5, 1, 5, 2}, cellOf(index, 5));
        g.setFormula(5, 1, QStringLiteral("SUM(A1:D1)"));
        g.setFormula(5, 2, QStringLiteral("SUM(A2:D2)"));
        // A premium sum of nothing entered stays empty, as the recalculation
        // of a stored form leaves it, so that a form stores the same bytes
        // whichever way its sums were made.
        g.updateFormat({1, 1, n, 3}, [](grid::CellFormat& f) { f.sumEmptyOfNothing = true; });
    } else if (index == 5) {
        for (int col : {2, 9, 15, 16}) g.setLocked({col, 1, col, kTotalRow}, true);
        for (int col : {7, 8})
            numberCells({col, 1, col, kPersonRows}, 0, cellOf(index, col).maximum());
        for (int col = household::kFirstAmountColumn; col <= n; ++col) {
            const household::HouseholdCell& cell = cellOf(index, col);
            numberCells({col, 1, col, kTotalRow}, cell.minimum(), cell.maximum());
            sumWidth({col, kTotalRow, col, kTotalRow}, cell);
            const QString letter = grid::CellSheet::columnName(col);
            g.setFormula(col, kTotalRow,
                         QStringLiteral("SUM(%1%2:%1%3)").arg(letter).arg(1).arg(kPersonRows));
        }
    }
}

void fitToCells(grid::GridControl& g) {
    int width = 0;
    for (int col = 0; col <= g.maxCols(); ++col) width += g.columnWidth(col);
    int height = 0;
    for (int k = 0; k < g.headingRowCount(); ++k) height += g.rowHeight(k == 0 ? 0 : kHeading + k);
    for (int row = 1; row <= g.maxRows(); ++row) height += g.rowHeight(row);
    g.setFixedSize(width + 2, height + 2);
}

}  // namespace ostrand::household
