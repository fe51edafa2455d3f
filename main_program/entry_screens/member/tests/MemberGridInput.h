// Keys, typing and clicks on the member screen's grids, as a user gives
// them, for the tests of its cell events, undo and print.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <string>

#include "MemberScreenFixture.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"

namespace ostrand::member::test {

class MemberGridInputTest : public MemberScreenTest {
  protected:
    // Opens the screen (on `line` outside new mode) in an active window.
    frmKumiHyo& openActive(WorkMode mode, const std::string& line = {}) {
        if (!line.empty()) readIntoMemory(line);
        frmKumiHyo& screen = open(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        return screen;
    }
    // The cursor on a cell of a focused grid, moved there by the program.
    static void focusCell(grid::GridControl& g, int col, int row) {
        g.setFocus();
        g.setActiveCell(col, row);
        QApplication::processEvents();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Types over the text of the active cell's editor; "" empties it.
    static void type(const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << text;
        edit->selectAll();
        if (*text == '\0')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    static void click(grid::GridControl& g, int col, int row) {
        QTableView* view = g.view();
        const QRect cell = view->visualRect(g.model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Where the focus is: "ssKumi<n>@<col>,<row>" for an input grid, else
    // the focused widget's name.
    std::string focusAt(frmKumiHyo& screen) const {
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 6; ++i) {
            grid::GridControl& g = screen.ssKumi(i);
            if (focus && (focus == &g || g.isAncestorOf(focus)))
                return "ssKumi" + std::to_string(i) + "@" + std::to_string(g.activeCol()) + "," +
                       std::to_string(g.activeRow());
        }
        return focus ? focus->objectName().toStdString() : std::string();
    }
};

}  // namespace ostrand::member::test
