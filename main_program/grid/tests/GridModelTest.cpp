/*
 * Drives a GridModel over a CellSheet and checks what Qt views would see: model structure, cell
 * roles, edit reports and grouped change signals. Tests change the sheet directly and read the
 * result through the model, or write through the model and read the sheet. The sheet takes column
 * before row, counted from 1 with row 0 for headings, while model indexes take row before column,
 * counted from 0.
 */
#include "grid/GridModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace grid {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The tester is attached before the first change and aborts the program at the first broken model
// rule, so reaching the end is most of the proof.
TEST(GridModel, PassesTheModelTesterThroughEveryKindOfChange) {
    CellSheet sheet(3, 4);
    GridModel model(sheet);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    sheet.setText(1, 1, u("b"));
    sheet.setText(1, 2, u("a"));
    sheet.setMaxRows(10);
    sheet.setMaxCols(5);
    sheet.setNumberCell({2, 1, 2, 10}, {});
    sheet.setComboCell(CellRange::cell(3, 1), {{u("x"), u("y")}});
    sheet.setCheckBoxCell(CellRange::cell(4, 1));
    sheet.setButtonCell(CellRange::cell(5, 1), u("削"));
    ASSERT_TRUE(sheet.setFormula(2, 10, u("SUM(B1:B9)")));
    sheet.setText(2, 1, u("7"));
    // Column 1 holds "b" above "a", so an ascending sort has to swap the two rows rather than
    // leave them in place.
    sheet.sortRows({1, 1, 5, 2}, {{1, SortOrder::Ascending}});
    sheet.deleteRows(1, 1);
    sheet.setHeadingRowCount(2);
    sheet.setText(1, 0, u("heading"));
    // Shrinks in steps down to no rows at all, with the formula, the typed cells and the heading
    // text still set beforehand.
    sheet.setMaxRows(2);
    sheet.setMaxCols(1);
    sheet.setMaxRows(0);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(GridModel, RolesShowTheCell) {
    CellSheet sheet(4, 2);
    GridModel model(sheet);
    sheet.setNumberCell(CellRange::cell(1, 1), {});
    sheet.setText(1, 1, u("1234567"));
    // Colours carry red in the lowest byte: 8421631 is 0x8080FF, hence red 255, green 128, blue
    // 128; 16711680 is 0xFF0000, pure blue.
    sheet.setBackColor(CellRange::cell(1, 1), 8421631);
    sheet.setForeColor(CellRange::cell(1, 1), 16711680);
    sheet.setHAlign(CellRange::cell(1, 1), HAlign::Right);
    sheet.setVAlign(CellRange::cell(1, 1), VAlign::Bottom);
    sheet.setCellTip(1, 1, u("D05-3"));
    const QModelIndex a1 = model.index(0, 0);
    EXPECT_EQ(a1.data(Qt::DisplayRole).toString(), u("1,234,567"));
    EXPECT_EQ(a1.data(Qt::EditRole).toString(), u("1234567"));
    EXPECT_EQ(a1.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 128, 128));
    EXPECT_EQ(a1.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(a1.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(a1.data(Qt::ToolTipRole).toString(), u("D05-3"));

    sheet.setCheckBoxCell(CellRange::cell(2, 1));
    const QModelIndex b1 = model.index(0, 1);
    EXPECT_TRUE(model.flags(b1) & Qt::ItemIsUserCheckable);
    // The view hands over Qt::Checked, but the sheet keeps the text "1".
    EXPECT_TRUE(model.setData(b1, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(sheet.text(2, 1), u("1"));

    sheet.setLocked(CellRange::cell(3, 1), true);
    const QModelIndex c1 = model.index(0, 2);
    EXPECT_FALSE(model.flags(c1) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(c1, u("x")));
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable);

    // Text in row 0 becomes the column's header; the vertical header without such text shows the
    // row number, section 1 giving "2".
    sheet.setText(2, 0, u("保険者名"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u("保険者名"));
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), u("2"));
}

TEST(GridModel, UserEditsAreReportedProgramWritesAreNot) {
    CellSheet sheet(2, 2);
    GridModel model(sheet);
    QSignalSpy edited(&model, &GridModel::cellEdited);
    sheet.setText(1, 1, u("program"));
    EXPECT_TRUE(model.setData(model.index(1, 1), u("user")));
    EXPECT_TRUE(model.setData(model.index(1, 1), u("user")));  // no change, no event
    // Three writes leave one event: the sheet's own setText is not reported, and repeating "user"
    // succeeds without a report.
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 2);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 2);
}

TEST(GridModel, DeferredChangesAreReportedOnceAsOneBlock) {
    CellSheet sheet(5, 100);
    GridModel model(sheet);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setDeferred(true);
    for (int row = 10; row <= 60; ++row) sheet.setText(2, row, QString::number(row));
    sheet.setBackColor(CellRange::cell(4, 20), 255);
    EXPECT_EQ(changes.count(), 0);
    model.setDeferred(false);
    ASSERT_EQ(changes.count(), 1);
    // The one signal spans the bounding block of all the changes: column 2, rows 10 to 60, joined
    // with cell (4, 20) gives columns 2 to 4, which is index (9, 1) to (59, 3) counted from 0.
    EXPECT_EQ(changes.at(0).at(0).toModelIndex(), model.index(9, 1));
    EXPECT_EQ(changes.at(0).at(1).toModelIndex(), model.index(59, 3));
    // A pending block shrinks with the sheet.
    model.setDeferred(true);
    sheet.setText(5, 100, u("x"));
    sheet.setMaxRows(50);
    model.setDeferred(false);
    // Row 100 was the only pending change and is gone after the cut to 50 rows, so the count stays
    // at 1.
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
}  // namespace grid
