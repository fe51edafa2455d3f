// The window of the waiting notice: its one button "中止" stops the wait by
// mouse or key, and the dialog closes itself once what it waits for comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"
#include "ui/MessageBoxUi.h"

namespace ostrand::ui {
namespace {

using testsupport::sj;

// Each test runs with the real box presenter and headless mode off, on a cleared journal. The
// destructor puts the shared msgbox settings back, so later tests present nothing.
class WaitBoxTest : public ::testing::Test {
  protected:
    WaitBoxTest() {
        resetState();
        msgbox::clearJournal();
        installMessageBoxPresenter();
        msgbox::setHeadless(false);
    }
    ~WaitBoxTest() override {
        msgbox::setHeadless(true);
        msgbox::setPresenter(nullptr);
        msgbox::setWaitPresenter(nullptr);
        msgbox::setBeeper(nullptr);
    }

    // Acts once on the waiting notice as soon as it has come up.
    void actOnTheNotice(std::function<void(QMessageBox&)> act) {
        // waitUntil blocks the test body, so the action has to come from a timer firing while the
        // notice is up. `act` is captured by copy because the parameter is gone by then.
        QObject::connect(&actor_, &QTimer::timeout, [this, act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer keeps ticking after the action. The flag is set before `act` runs, so a
            // tick during the action cannot act twice.
            if (acted_ || box == nullptr || !box->isVisible()) return;
            acted_ = true;
            act(*box);
        });
        actor_.start(10);
    }

    QTimer actor_;
    bool acted_ = false;
};

TEST_F(WaitBoxTest, TheStopButtonEndsTheWaitByMouseOrKey) {
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> act;
    } const cases[] = {
        {"a click on 中止",
         [](QMessageBox& box) {
             auto* stop = box.findChild<QPushButton*>(QStringLiteral("cmdStop"));
             ASSERT_NE(stop, nullptr);
             EXPECT_EQ(stop->text(), QStringLiteral("中止"));
             EXPECT_EQ(box.objectName(), QStringLiteral("waitBox"));
             EXPECT_EQ(box.text(), QStringLiteral("使用中です。\n待っています。"));
             QTest::mouseClick(stop, Qt::LeftButton);
         }},
        {"Enter on the default button",
         [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgbox::clearJournal();
        acted_ = false;
        // Without this the first case's slot would stay connected, run first once `acted_` is
        // reset, and leave the later cases' actions untried.
        actor_.disconnect();
        actOnTheNotice(c.act);
        // The condition never holds, so only the action can end this wait with false.
        EXPECT_FALSE(msgbox::waitUntil(sj(u8"題"), sj(u8"使用中です。\r待っています。"),
                                       [] { return false; }));
        EXPECT_TRUE(acted_);
        ASSERT_EQ(msgbox::journal().size(), 1u);
        EXPECT_EQ(msgbox::journal()[0].answer, msgbox::AnswerCancel);
    }
}

TEST_F(WaitBoxTest, TheNoticeClosesItselfOnceReadyAndAsksNoMore) {
    int polls = 0;
    // The condition fails on polls 1 and 2 and holds on poll 3, which ends the wait with true.
    EXPECT_TRUE(msgbox::waitUntil("t", "wait", [&] { return ++polls == 3; }));
    EXPECT_EQ(polls, 3);
    // Three more intervals with events running: a poll timer still alive would push the count past
    // 3.
    QTest::qWait(3 * static_cast<int>(msgbox::kWaitPollInterval.count()));
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_EQ(msgbox::journal()[0].answer, msgbox::AnswerOk);
}

}  // namespace
}  // namespace ostrand::ui
