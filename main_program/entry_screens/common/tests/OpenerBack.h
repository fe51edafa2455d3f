// The window an entry form was opened from is back in front once the form
// has gone, however it was closed: the form is opened from 作業区分's
// 新　規 by a click and closed in each way a clerk closes it, through the
// real question whether to store the changes where it was typed in; then
// 作業区分 is the active window with the keyboard on 新　規, where a typed
// key goes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "navigation/frmSagyoKbn.h"
#include "ostrand/MessageBoxSeam.h"
#include "platform/Cp932.h"
#include "ui/MessageBoxUi.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::entry::test {

enum class CloseBy { BackButton, EscKey, CloseBox };

struct Closing {
    const char* what;
    bool typedIn;  // a value and Return typed into a cell
    CloseBy by;
    int32_t answer;    // the question's button; AnswerNone where none is asked
    bool answerByKey;  // answered by Alt and the button's letter, else clicked
};

inline constexpr Closing kClosings[] = {
    {"unchanged, 戻る", false, CloseBy::BackButton, msgbox::AnswerNone, false},
    {"unchanged, the close box", false, CloseBy::CloseBox, msgbox::AnswerNone, false},
    {"typed in, 戻る, いいえ clicked", true, CloseBy::BackButton, msgbox::AnswerNo, false},
    {"typed in, Esc, Alt+N", true, CloseBy::EscKey, msgbox::AnswerNo, true},
    {"typed in, the close box, いいえ clicked", true, CloseBy::CloseBox, msgbox::AnswerNo, false},
    // Last: the insurer form stored is no longer new.
    {"typed in, 戻る, はい clicked", true, CloseBy::BackButton, msgbox::AnswerYes, false},
};

// Boxes shown as the program shows them, for as long as it lives.
class ShownBoxes {
  public:
    ShownBoxes() {
        ui::installMessageBoxPresenter();
        msgbox::setHeadless(false);
    }
    ~ShownBoxes() {
        msgbox::setHeadless(true);
        msgbox::setPresenter(nullptr);
        msgbox::setWaitPresenter(nullptr);
        msgbox::setBeeper(nullptr);
    }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;
};

// Makes the window active, as the desktop does for a window that comes up
// (the offscreen platform does not); false when it does not become so.
inline bool activated(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

// Runs `act` once on the next visible modal window named `name`, as long as
// `owner` lives: unlike test::onModal, a window that never comes up leaves
// nothing polling into the cases after it.
inline void onModalWhile(QObject& owner, const char* name, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String(name) || !modal->isVisible())
            return;
        timer->stop();
        act(*modal);
    });
    timer->start(10);
}

// A key as typed on the keyboard: to the window that has it. False when
// none has.
inline bool typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWindow* keys = QGuiApplication::focusWindow();
    if (keys == nullptr) return false;
    QTest::keyClick(keys, key, modifiers);
    return true;
}

// A click on the cell (`col`, `row`) of the grid, `typed` and Return typed
// there on the keyboard.
inline void typeIntoCell(grid::GridControl& grid, int col, int row, const QString& typed) {
    QTableView* view = grid.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid.model()->index(row - 1, col - 1)).center());
    for (const QChar digit : typed) ASSERT_TRUE(typeKey(static_cast<Qt::Key>(digit.unicode())));
    ASSERT_TRUE(typeKey(Qt::Key_Return));
}

// The entry form of a test: its name, how it is registered, how a clerk
// changes it (typeIntoCell on a cell whose value counts as a change), and
// how it is made whole enough to be stored where the question is answered
// はい.
struct OpenedForm {
    const char* name;
    std::function<void()> registerForm;
    std::function<void(QWidget& form)> typeIn;
    std::function<void(QWidget& form)> makeStorable;
};

// Opens the entry form from 作業区分 and closes it in each way of
// kClosings. The form must close in each; its registration is taken back
// at the end.
inline void expectOpenerBackAfterEachClosing(const OpenedForm& opened) {
    const char* formName = opened.name;
    const ShownBoxes shown;
    opened.registerForm();
    for (const Closing& c : kClosings) {
        SCOPED_TRACE(c.what);
        msgbox::clearJournal();
        QObject steps;
        nav::frmSagyoKbn work(nullptr);
        auto* newForm = work.findChild<QPushButton*>(QStringLiteral("cmdSagyo0"));
        ASSERT_NE(newForm, nullptr);
        bool formClosed = false;
        onModalWhile(steps, "frmSagyoKbn", [&](QWidget&) {
            ASSERT_TRUE(activated(work));
            onModalWhile(steps, formName, [&](QWidget& form) {
                ASSERT_TRUE(activated(form));
                if (c.answer == msgbox::AnswerYes) opened.makeStorable(form);
                if (c.typedIn) opened.typeIn(form);
                if (c.answer != msgbox::AnswerNone)
                    onModalWhile(steps, "msgBox", [&c](QWidget& window) {
                        ASSERT_TRUE(activated(window));
                        auto& box = static_cast<QMessageBox&>(window);
                        const bool yes = c.answer == msgbox::AnswerYes;
                        if (c.answerByKey)
                            QTest::keyClick(&box, yes ? Qt::Key_Y : Qt::Key_N, Qt::AltModifier);
                        else
                            QTest::mouseClick(box.button(yes ? QMessageBox::Yes : QMessageBox::No),
                                              Qt::LeftButton);
                    });
                switch (c.by) {
                    case CloseBy::BackButton:
                        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                                          Qt::LeftButton);
                        break;
                    case CloseBy::EscKey:
                        EXPECT_TRUE(typeKey(Qt::Key_Escape));
                        break;
                    case CloseBy::CloseBox:
                        form.windowHandle()->close();
                        break;
                }
                formClosed = form.isHidden();
            });
            newForm->setFocus();
            QTest::mouseClick(newForm, Qt::LeftButton);
            // The form has gone and its exec() returned.
            EXPECT_TRUE(formClosed);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == &work; }, 2000))
                << "active: "
                << (QApplication::activeWindow()
                        ? QApplication::activeWindow()->objectName().toStdString()
                        : std::string("none"));
            // 新　規 keeps the keyboard, unless storing the form took it out
            // of use.
            QWidget* const focus = QApplication::focusWidget();
            if (newForm->isEnabled())
                EXPECT_EQ(focus, newForm);
            else
                EXPECT_EQ(focus ? focus->window() : nullptr, &work);
            // A key typed goes there: Tab on to the next button usable.
            EXPECT_TRUE(typeKey(Qt::Key_Tab));
            EXPECT_NE(QApplication::focusWidget(), focus);
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
                      &work);
            work.reject();
        });
        work.showModal();
        // Only the question whether to store the changes, where typed in
        // (its text as the installation's message table words it).
        std::vector<std::string> asked;
        for (const msgbox::Box& box : msgbox::journal())
            asked.push_back(platform::cp932ToUtf8(box.text).value_or("?"));
        EXPECT_EQ(asked.size(), c.answer == msgbox::AnswerNone ? 0u : 1u);
        if (asked.size() == 1) {
            EXPECT_NE(asked[0].find("変更箇所"), std::string::npos) << asked[0];
        }
    }
    ui::registerScreen(formName, {});
}

}  // namespace ostrand::entry::test
