// The program's hold on a store's lock: the notice while another holder
// keeps it, the user's stop (which lets the lock go even when the poll of
// the same pass took it), the hold found again by any name of the store,
// and a store left aside put back under it.
#include "ostrand/StoreHold.h"

#include <cctype>
#include <thread>

#include "StateFixture.h"
#include "ostrand/DataStoreWrappers.h"
#include "platform/FaultInjection.h"
#include "platform/Paths.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/SyntheticForms.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

class StoreHoldTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
        messages.push_back("B0900,04,XXXXYYYYZZZZ,XXXXYYYYZZZZ");
        writeFile(install().table("SysMsg.txt"), testsupport::crlf(messages));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
    }
    void TearDown() override {
        msgbox::setHeadless(true);
        msgbox::setWaitPresenter(nullptr);
        platform::fault::reset();
    }

    // The household store as the configuration names it (code page 932).
    std::string storePath() const {
        return platform::joinPath(state().Settings["DATA"],
                                  "\\" + state().Settings["CYOSA_DATA_SE"]);
    }
    fs::path storeFile() { return install().folder("DATA") / state().Settings["CYOSA_DATA_SE"]; }
    // Another holder of the store's lock (flock: one per open lock file).
    void holdElsewhere() { ASSERT_TRUE(other_.acquire(storeFile().string())); }

    platform::FileLock other_;
};

TEST_F(StoreHoldTest, AFreeStoreIsHeldAtOnceAndFoundByAnyNameOfIt) {
    writeFile(storeFile(), "");
    // A relative path is BIN's, wherever the program stands.
    const std::string fromBin = "..\\DATA\\" + state().Settings["CYOSA_DATA_SE"];
    fs::current_path("/");
    StoreHold hold;
    ASSERT_EQ(hold.take(fromBin), StoreHold::Outcome::Held);
    EXPECT_TRUE(hold.held());
    EXPECT_TRUE(boxes().empty());
    std::string upperName = state().Settings["CYOSA_DATA_SE"];
    for (char& c : upperName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name :
         {fromBin, storePath(), platform::joinPath(state().Settings["DATA"], "\\" + upperName),
          storeFile().string(),
          platform::joinPath(state().Settings["DATA"],
                             "\\.\\" + state().Settings["CYOSA_DATA_SE"])})
        EXPECT_EQ(StoreHold::of(name), &hold) << name;
    EXPECT_EQ(StoreHold::of(platform::joinPath(state().Settings["DATA"],
                                               "\\" + state().Settings["CYOSA_DATA_HS"])),
              nullptr);
    EXPECT_EQ(other_.tryAcquire(storeFile().string(), std::chrono::milliseconds{0}),
              platform::FileLock::Attempt::Busy);

    hold.release();
    EXPECT_EQ(StoreHold::of(storePath()), nullptr);
    EXPECT_EQ(other_.tryAcquire(storeFile().string(), std::chrono::milliseconds{0}),
              platform::FileLock::Attempt::Held);
}

TEST_F(StoreHoldTest, AStoreHeldElsewhereGetsTheNoticeAndTheUserMayStopWaiting) {
    holdElsewhere();
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    StoreHold hold;
    EXPECT_EQ(hold.take(storePath()), StoreHold::Outcome::Stopped);
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(StoreHold::of(storePath()), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, sj(u8"他のプログラムが調査票ファイルを使用中です。\r"
                                  u8"使用が終わるまで待っています。\r"
                                  u8"｢中止｣を押すと、調査票ファイルを更新せずに中止します。\r（") +
                                   storePath() + sj(u8"）"));
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
    EXPECT_EQ(msgbox::beepCount(), 1);
}

TEST_F(StoreHoldTest, TheHoldIsHadOnceTheOtherHolderLetsGoWhileTheNoticeIsUp) {
    holdElsewhere();
    msgbox::setHeadless(false);
    int polls = 0;
    msgbox::setWaitPresenter([&](const msgbox::Box&, const std::function<bool()>& ready) {
        while (!ready()) {
            if (++polls == 2) other_.release();
            std::this_thread::sleep_for(msgbox::kWaitPollInterval);
        }
        return true;
    });
    StoreHold hold;
    ASSERT_EQ(hold.take(storePath()), StoreHold::Outcome::Held);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(StoreHold::of(storePath()), &hold);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerOk);
}

// The user's stop and the poll that takes the lock meet in one pass of the
// notice: the stop wins, and the lock is free for the other program at once.
TEST_F(StoreHoldTest, AStopInThePassThatTookTheLockLeavesTheLockFree) {
    holdElsewhere();
    msgbox::setHeadless(false);
    msgbox::setWaitPresenter([&](const msgbox::Box&, const std::function<bool()>& ready) {
        other_.release();
        EXPECT_TRUE(ready());
        return false;
    });
    StoreHold hold;
    ASSERT_EQ(hold.take(storePath()), StoreHold::Outcome::Stopped);
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(StoreHold::of(storePath()), nullptr);
    EXPECT_EQ(other_.tryAcquire(storeFile().string(), std::chrono::milliseconds{0}),
              platform::FileLock::Attempt::Held);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
}

TEST_F(StoreHoldTest, AStoreLeftAsideIsPutBackUnderTheHold) {
    writeFile(storeFile().string() + ".bak", "household\r\n");
    StoreHold hold;
    ASSERT_EQ(hold.take(storePath()), StoreHold::Outcome::Held);
    EXPECT_EQ(readFile(storeFile()), "household\r\n");
    EXPECT_FALSE(fs::exists(storeFile().string() + ".bak"));
    EXPECT_TRUE(boxes().empty()) << "nothing to tell without a store beside it";
}

TEST_F(StoreHoldTest, AStoreThatCannotBeHeldOrPutBackIsNotToBeWritten) {
    writeFile(storeFile().string() + ".bak", "household\r\n");
    platform::fault::failNth(platform::fault::Op::Rename, 1);
    StoreHold hold;
    EXPECT_EQ(hold.take(storePath()), StoreHold::Outcome::Failed);
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(StoreHold::of(storePath()), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(lastBoxText().find(storePath() + ".bak"), std::string::npos);
    EXPECT_FALSE(fs::exists(storeFile()));

    // No folder for the lock file: nothing shown, the caller reports.
    msgbox::clearJournal();
    fs::remove_all(install().folder("DATA"));
    EXPECT_EQ(hold.take(storePath()), StoreHold::Outcome::Failed);
    EXPECT_TRUE(boxes().empty());
}

// A node of another kind where the store's backup goes (a fifo, a socket,
// a folder, a device) can never come back as the store: a save finds it
// before anything moves, is refused with the one message that names it,
// and leaves the store in place as it was. Once the node is removed as
// told, the next save adds to the store.
TEST_F(StoreHoldTest, ABackupThatIsNoRegularFileLeavesTheStoreInPlaceForASave) {
    ProgramState& s = state();
    s.CurrentSagyoKbn = 1;
    int number = 0;
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        SCOPED_TRACE(testsupport::nameOf(kind));
        msgbox::clearJournal();
        const std::string stored = testsupport::crlf(
            {testsupport::surveyLine(2, {.numbering = testsupport::numbered(++number)})});
        writeFile(storeFile(), stored);
        int32_t rtn = 0;
        {
            const testsupport::NodeBehindName node(storeFile().parent_path(),
                                                   storeFile().filename().string() + ".bak", kind,
                                                   testsupport::Reach::Directly);
            const std::string nodeState = node.state();
            takeRecordLine(
                "2", testsupport::surveyLine(2, {.numbering = testsupport::numbered(++number)}));
            EXPECT_FALSE(tz_TZLH_CyosaDataRenewal("2", rtn));
            EXPECT_EQ(rtn, kStoreIoError);
            EXPECT_EQ(readFile(storeFile()), stored) << "the store is not in place";
            EXPECT_EQ(node.state(), nodeState);
            for (const std::string& name : testsupport::listFolder(storeFile().parent_path()))
                EXPECT_EQ(name.find(".interrupted-"), std::string::npos) << name;
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_NE(lastBoxText().find(storePath() + ".bak"), std::string::npos);
            fs::remove(node.name());
        }
        ASSERT_TRUE(tz_TZLH_CyosaDataRenewal("2", rtn)) << rtn;
        EXPECT_EQ(readFile(storeFile()).substr(0, stored.size()), stored);
        EXPECT_EQ(readFile(storeFile()).size(), 2 * stored.size());
    }
}

}  // namespace
}  // namespace ostrand::test
