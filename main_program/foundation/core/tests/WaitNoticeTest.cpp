// The waiting notice of the message-box seam: journaled and beeped like
// every box, stopped by a scripted Cancel, waited out headless, and never
// held back.
#include <gtest/gtest.h>

#include "ostrand/MessageBoxSeam.h"
#include "testsupport/Files.h"

namespace ostrand::msgbox {
namespace {

using testsupport::sj;

class WaitNoticeTest : public ::testing::Test {
  protected:
    // The journal and the headless setting are shared by the whole process, so each test begins by
    // resetting them.
    WaitNoticeTest() {
        clearJournal();
        setHeadless(true);
    }
    // A presenter set by a test captures that test's local variables by reference, so it must be
    // removed before another test can call it.
    ~WaitNoticeTest() override {
        setHeadless(true);
        setWaitPresenter(nullptr);
    }

    // Ready at its `readyAt`th call.
    std::function<bool()> readyAtCall(int readyAt) {
        // Each poll is counted, and the answer stays true from the given call on. The function
        // holds a pointer to the fixture and must not outlive it.
        return [this, readyAt] { return ++calls_ >= readyAt; };
    }
    int calls_ = 0;
};

TEST_F(WaitNoticeTest, HeadlessWithoutAnAnswerItWaitsUntilReady) {
    EXPECT_TRUE(waitUntil(sj(u8"題"), sj(u8"待っています。"), readyAtCall(3)));
    EXPECT_EQ(calls_, 3);
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].title, sj(u8"題"));
    EXPECT_EQ(journal()[0].text, sj(u8"待っています。"));
    EXPECT_EQ(journal()[0].answer, AnswerOk);
    EXPECT_EQ(beepCount(), 1);
}

TEST_F(WaitNoticeTest, AScriptedCancelStopsAtOnceAndAnyOtherAnswerWaits) {
    // The answers are used up in order, one for each wait.
    scriptAnswers({AnswerCancel, AnswerOk});
    EXPECT_FALSE(waitUntil("t", "stop", readyAtCall(1)));
    // Cancel wins before the first poll, although the condition would have been true at once.
    EXPECT_EQ(calls_, 0);
    EXPECT_TRUE(waitUntil("t", "wait", readyAtCall(2)));
    EXPECT_EQ(calls_, 2);
    ASSERT_EQ(journal().size(), 2u);
    EXPECT_EQ(journal()[0].answer, AnswerCancel);
    EXPECT_EQ(journal()[1].answer, AnswerOk);
}

TEST_F(WaitNoticeTest, ThePresenterDecidesAndAHeldRunStillShowsTheNotice) {
    setHeadless(false);
    std::string presented;
    // The presenter's result becomes the result of the wait; its false is journaled as Cancel.
    setWaitPresenter([&](const Box& box, const std::function<bool()>&) {
        presented = box.text;
        return false;
    });
    {
        HeldBoxes held;
        EXPECT_FALSE(waitUntil("t", "notice", readyAtCall(1)));
        // The notice went to the presenter while boxes were held, so the holder has nothing to
        // show later.
        EXPECT_TRUE(held.boxes().empty());
    }
    EXPECT_EQ(presented, "notice");
    // This presenter ignores the ready function it is given, and nothing else polls it.
    EXPECT_EQ(calls_, 0);
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].answer, AnswerCancel);
}

}  // namespace
}  // namespace ostrand::msgbox
