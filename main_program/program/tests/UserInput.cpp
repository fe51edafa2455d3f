/*
 * Sends mouse and key events to the widgets, so that their own handlers run as for a user. Text
 * reaches a cell in two moves: a click on the cell, then keys to the editor that holds the focus
 * after it. A control that cannot be used gets its failure recorded before StepFailed is thrown,
 * because ADD_FAILURE alone would let the step run on.
 */
#include "UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "grid/GridControl.h"
#include "grid/GridModel.h"

namespace ostrand::test {
namespace {

std::string where(const grid::GridControl& grid, int col, int row) {
    return grid.objectName().toStdString() + "@" + std::to_string(col) + "," + std::to_string(row);
}

// The widget that takes the keys: the editor the grid opened on its cell.
template <typename Editor>
Editor& focusedEditor(const grid::GridControl& grid, int col, int row) {
    auto* editor = qobject_cast<Editor*>(QApplication::focusWidget());
    // The focus may sit in an editor of the right type outside this grid; typing there would
    // change the wrong control.
    if (editor == nullptr || !grid.isAncestorOf(editor)) {
        ADD_FAILURE() << "no editor open on " << where(grid, col, row);
        throw StepFailed{};
    }
    return *editor;
}

}  // namespace

void press(QWidget& screen, const char* button) {
    auto& b = control<QPushButton>(screen, button);
    if (!b.isVisible() || !b.isEnabled()) {
        ADD_FAILURE() << screen.objectName().toStdString() << ": " << button
                      << (b.isVisible() ? " is not enabled" : " is not shown");
        throw StepFailed{};
    }
    QTest::mouseClick(&b, Qt::LeftButton);
}

void clickCell(grid::GridControl& grid, int col, int row) {
    QTableView* view = grid.view();
    // Columns and rows count from 1 here but from 0 in the model, which takes the row first: col
    // 3, row 2 is index(1, 2).
    const QRect cell = view->visualRect(grid.model()->index(row - 1, col - 1));
    if (!cell.isValid()) {
        ADD_FAILURE() << "no cell " << where(grid, col, row);
        throw StepFailed{};
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void typeIntoCell(grid::GridControl& grid, int col, int row, const QString& text) {
    clickCell(grid, col, row);
    auto& edit = focusedEditor<QLineEdit>(grid, col, row);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
}

void chooseInCell(grid::GridControl& grid, int col, int row, const QString& code) {
    clickCell(grid, col, row);
    QTest::keyClicks(&focusedEditor<QComboBox>(grid, col, row), code);
    // The added blank keeps code "1" from passing when the cell shows an item with code "10".
    if (!grid.text(col, row).startsWith(code + u' ')) {
        ADD_FAILURE() << where(grid, col, row) << " holds no item " << code.toStdString();
        throw StepFailed{};
    }
}

void clickItem(QListWidget& list, const QString& tip) {
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        if (item->toolTip() != tip) continue;
        // Scrolled first, since the click goes to a viewport position and an item out of view has
        // none inside it.
        list.scrollToItem(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        return;
    }
    ADD_FAILURE() << list.objectName().toStdString() << " lists no " << tip.toStdString();
    throw StepFailed{};
}

}  // namespace ostrand::test
