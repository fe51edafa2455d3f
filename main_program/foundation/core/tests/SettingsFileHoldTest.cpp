// The program's rewrites of the configuration file: each under the file's
// own lock, waiting with the notice while another program rewrites it, so
// that neither loses the other's key; the user's stop writes nothing.
#include "ostrand/SettingsFileHold.h"

#include <chrono>
#include <thread>

#include "StateFixture.h"
#include "ostrand/Configuration.h"
#include "platform/IniFile.h"

namespace ostrand::test {
namespace {

class SettingsFileHoldTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        iniFile_ = (install().bin() / "TZ_HF.ini").string();
    }
    // The presenter set by a test refers to that test's local variables, so it has to go before
    // another test can show a notice.
    void TearDown() override {
        msgbox::setHeadless(true);
        msgbox::setWaitPresenter(nullptr);
    }

    std::string ini() const { return testsupport::readFile(iniFile_); }
    // Parses the file afresh on each call; "(none)" tells a missing key from an empty one.
    std::string stored(const char* key) const {
        return platform::IniFile::parse(ini()).value("VAL", key, "(none)");
    }
    // Another program's rewrite under way.
    void rewriteElsewhere() { ASSERT_TRUE(other_.acquire(iniFile_)); }

    std::string iniFile_;
    // A member, so the lock outlives rewriteElsewhere() and stays held until a test releases it.
    platform::FileLock other_;
};

TEST_F(SettingsFileHoldTest, AWriteWaitsWithTheNoticeUntilTheOtherRewriteEnds) {
    rewriteElsewhere();
    // With headless off, the notice goes to the presenter set below.
    msgbox::setHeadless(false);
    int polls = 0;
    msgbox::setWaitPresenter([&](const msgbox::Box&, const std::function<bool()>& ready) {
        // The lock is held for the first two calls of ready(). At the second poll the other
        // program writes its key and only then releases, so a later ready() can take the lock and
        // end the loop.
        while (!ready()) {
            if (++polls == 2) {
                EXPECT_EQ(platform::writeIniValues(other_, iniFile_,
                                                   {{"VAL", "VAL_NOHIN_DATE_INSUR", "2026/12/12"}}),
                          platform::IniWriteStatus::Ok);
                other_.release();
            }
            std::this_thread::sleep_for(msgbox::kWaitPollInterval);
        }
        return true;
    });
    EXPECT_TRUE(vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", "2026/12/13"));
    // Both keys survive only if the waiting write reads the file after it gets the lock; contents
    // read earlier would put back a file without this key.
    EXPECT_EQ(stored("VAL_NOHIN_DATE_INSUR"), "2026/12/12");
    EXPECT_EQ(stored("VAL_NOHIN_DATE_HOSHLD"), "2026/12/13");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, sj(u8"他のプログラムがＩＮＩファイルを使用中です。\r"
                                  u8"使用が終わるまで待っています。\r"
                                  u8"｢中止｣を押すと、ＩＮＩファイルを更新せずに中止します。\r（") +
                                   state().IniFilePath + sj(u8"）"));
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerOk);
}

TEST_F(SettingsFileHoldTest, AStopWritesNothingAndHoldsNothing) {
    rewriteElsewhere();
    const std::string before = ini();
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    SettingsFileHold hold;
    EXPECT_EQ(hold.take(state().IniFilePath), SettingsFileHold::Outcome::Stopped);
    // A stopped hold has no lock, so its write is refused, and without a second notice: the two
    // boxes counted below come from take() and vn_WriteIni.
    EXPECT_FALSE(hold.write({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2026/12/13"}}));
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    EXPECT_FALSE(vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", "2026/12/13"));
    EXPECT_EQ(ini(), before);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].answer, msgbox::AnswerCancel);
    // The other lock is released first, so that only a lock left by the stopped calls could now
    // refuse the third one. The zero wait makes a leftover lock show at once.
    other_.release();
    platform::FileLock third;
    EXPECT_EQ(third.tryAcquire(iniFile_, std::chrono::milliseconds{0}),
              platform::FileLock::Attempt::Held);
}

}  // namespace
}  // namespace ostrand::test
