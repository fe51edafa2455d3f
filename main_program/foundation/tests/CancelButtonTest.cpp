// Esc and a window's cancel button: Esc presses the button wherever the
// focus stands in the window, but a list open over the window takes Esc to
// close itself, and nothing more.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "ui/ScreenLook.h"

namespace ostrand::ui {
namespace {

// Where the keyboard goes: an open list's focus, else the focus widget.
QWidget* keyboard() {
    // QTest sends a key straight to the widget it is given, so the test must pick the receiver as
    // Qt would: an open popup takes the keyboard even though the window's focus widget is
    // unchanged.
    if (QWidget* list = QApplication::activePopupWidget())
        return list->focusWidget() != nullptr ? list->focusWidget() : list;
    return QApplication::focusWidget();
}

void pressEsc() { QTest::keyClick(keyboard(), Qt::Key_Escape); }

class CancelButtonTest : public ::testing::Test {
  protected:
    CancelButtonTest() {
        // The widgets are made without a parent; adding them to the window's layout hands them to
        // the window, which deletes them with itself.
        auto* layout = new QVBoxLayout(&window_);
        list_ = new QComboBox;
        list_->addItems({QStringLiteral("1 男"), QStringLiteral("2 女")});
        entry_ = new QLineEdit;
        auto* completions =
            new QCompleter(QStringList{QStringLiteral("Tokyo"), QStringLiteral("Tohoku")}, entry_);
        completions->setCompletionMode(QCompleter::PopupCompletion);
        entry_->setCompleter(completions);
        auto* back = new QPushButton(QStringLiteral("戻る"));
        layout->addWidget(list_);
        layout->addWidget(entry_);
        layout->addWidget(back);
        // Presses are counted through the button's clicked signal, so the test sees what a user's
        // press would cause.
        QObject::connect(back, &QPushButton::clicked, [this] { ++pressed_; });
        pressedByEsc(back);
        window_.show();
        window_.activateWindow();
        // This has to be an EXPECT, since the ASSERT macros contain a return and cannot stand in a
        // constructor. Focus and popups depend on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    QWidget window_;
    QComboBox* list_ = nullptr;
    QLineEdit* entry_ = nullptr;
    int pressed_ = 0;
};

TEST_F(CancelButtonTest, EscClosesAnOpenListAndOnlyTheNextEscPressesTheButton) {
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a list opened by the mouse", [this] { QTest::mouseClick(list_, Qt::LeftButton); }},
        {"a list opened by F4",
         [this] {
             list_->setFocus();
             QTest::keyClick(list_, Qt::Key_F4);
         }},
        {"a list opened by Alt+Down",
         [this] {
             list_->setFocus();
             QTest::keyClick(list_, Qt::Key_Down, Qt::AltModifier);
         }},
        {"the completions of an entry",
         [this] {
             entry_->setFocus();
             // "To" begins both completions, so the popup has entries to show.
             QTest::keyClicks(entry_, QStringLiteral("To"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one window, so the counter starts again for each of them.
        pressed_ = 0;
        c.open();
        // Without an open list the first Esc would go to the window and press the button, and the
        // case would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        pressEsc();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_EQ(pressed_, 0);
        // Closing by Esc chooses nothing: the first entry stays current.
        EXPECT_EQ(list_->currentIndex(), 0);
        // With the popup gone, the key now goes to the widget that has the focus in the window,
        // and the button is pressed once.
        pressEsc();
        EXPECT_EQ(pressed_, 1);
    }
}

}  // namespace
}  // namespace ostrand::ui
