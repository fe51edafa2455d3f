// The household form in a window lower and narrower than the form, on a
// netbook's screen made lower still: the window's view stays with the cursor of the persons
// grid and with the cell typed into.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>

#include "HouseholdScreenFixture.h"
#include "ScreenWalk.h"
#include "grid/GridControl.h"

namespace ostrand::household::test {
namespace {

// The persons grid and its column of the total income.
constexpr int kPersonGrid = 5;
constexpr int kIncomeColumn = 12;

class HouseholdFittedViewTest : public HouseholdScreenTest {
  protected:
    // A new form on the netbook's screen, scrolling in a window half as
    // high, with the keyboard.
    frmSetai* openOnNetbook() {
        QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
        if (netbook == nullptr) return nullptr;
        start();
        openOn_ = netbook;
        frmSetai& screen = open(WorkMode::New);
        openOn_ = nullptr;
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_NE(screen.findChild<QScrollArea*>(), nullptr);
        screen.resize(screen.width(), screen.height() / 2);
        return &screen;
    }
};

// ↑ or PgUp on the grid's first row and ↓ or PgDn on its last, in the
// cell's editor or on the grid, move no cursor, nor the window's view.
TEST_F(HouseholdFittedViewTest, KeysAtThePersonsGridsEndsLeaveTheView) {
    frmSetai* screen = openOnNetbook();
    if (screen == nullptr) GTEST_SKIP() << "not on the test screens";
    EXPECT_TRUE(ostrand::test::keysAtTheEndsLeaveTheView(*screen->ssSetai(kPersonGrid).view(),
                                                         kIncomeColumn - 1));
}

// The householder's total income seen only in its upper half at the view's
// foot: the click opens its editor without scrolling the cell from under
// the pointer, and the first key typed there, or an input method's text,
// brings the cell whole into sight.
TEST_F(HouseholdFittedViewTest, ACellHalfInSightComesWholeIntoSightAtTheFirstKey) {
    const struct {
        const char* what;
        std::function<void(QWidget&)> type;
        const char* shown;  // in the editor after it
    } firstKeys[] = {
        {"a digit", [](QWidget& editor) { QTest::keyClick(&editor, Qt::Key_5); }, "5"},
        {"Backspace",
         [](QWidget& editor) {
             static_cast<QLineEdit&>(editor).setText(QStringLiteral("12"));
             QTest::keyClick(&editor, Qt::Key_Backspace);
         },
         "1"},
        {"an input method's text",
         [](QWidget& editor) {
             QInputMethodEvent text;
             text.setCommitString(QStringLiteral("５"));
             QApplication::sendEvent(&editor, &text);
         },
         "5"},
    };
    for (const auto& key : firstKeys) {
        SCOPED_TRACE(key.what);
        frmSetai* screen = openOnNetbook();
        if (screen == nullptr) GTEST_SKIP() << "not on the test screens";
        auto* area = screen->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        QTableView& persons = *screen->ssSetai(kPersonGrid).view();
        const QModelIndex cell = persons.model()->index(0, kIncomeColumn - 1);
        const QRect rect = persons.visualRect(cell);
        const QRect there(persons.viewport()->mapTo(area->widget(), rect.topLeft()), rect.size());
        area->ensureWidgetVisible(&screen->ssSetai(kPersonGrid));
        area->verticalScrollBar()->setValue(there.top() + rect.height() / 2 -
                                            area->viewport()->height());
        ASSERT_FALSE(ostrand::test::whollyInSight(*persons.viewport(), rect));
        const QPoint view(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());

        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {},
                          persons.viewport()->mapTo(
                              screen, QPoint(rect.center().x(), rect.top() + rect.height() / 4)));
        ASSERT_EQ(persons.currentIndex(), cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(persons.isAncestorOf(editor));
        EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                  view);

        key.type(*editor);
        EXPECT_EQ(editor->text(), QString::fromLatin1(key.shown));
        EXPECT_TRUE(ostrand::test::whollyInSight(*persons.viewport(), persons.visualRect(cell)));
    }
}

}  // namespace
}  // namespace ostrand::household::test
