// A submission file that a run cut short left aside, found by the next
// holder of its kind's store lock (the program's start-up, or a save's
// hold): back at its place while its date stands and the place is empty,
// removed otherwise, and left alone while another program holds the lock.
#include <functional>

#include "StateFixture.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/StoreHold.h"
#include "platform/FileLock.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDated = "2023/10/01";

class SubmissionLeftAsideTest : public StateTest {
  protected:
    void SetUp() override { ASSERT_EQ(startOn(), StartupOutcome::Ready); }

    fs::path outData(const std::string& name) { return install().folder("OUT_DATA") / name; }
    fs::path submission(const char* kind) {
        return outData(std::string("TZ_R05_13101_") + kind + ".txt");
    }
    fs::path aside(const char* kind) {
        return outData(std::string(".TZ_R05_13101_") + kind + ".txt.withdrawn");
    }
    // The kind's date in the configuration file, and its file left aside.
    void leaveAside(const char* dateKey, const std::string& date, const char* kind) {
        ASSERT_TRUE(vn_WriteIni(state().IniFilePath, "VAL", dateKey, date));
        testsupport::writeFile(aside(kind), std::string(kind) + " submission\r\n");
    }
    std::string recordedDate(const char* dateKey) {
        std::string date;
        vn_GetIni(state().IniFilePath, "VAL", dateKey, date);
        return date;
    }
};

TEST_F(SubmissionLeftAsideTest, TheNextHolderPutsBackOnlyAFileWhoseDateStandsAndPlaceIsEmpty) {
    const struct {
        const char* name;
        bool dated;
        bool placeTaken;
        bool putBack;
    } cases[] = {
        {"date stands, place empty", true, false, true},
        {"date withdrawn", false, false, false},
        {"place taken", true, true, false},
    };
    const struct {
        const char* name;
        std::function<void()> holdTheLock;
    } holders[] = {
        {"start-up", [&] { ASSERT_EQ(restart(), StartupOutcome::Ready); }},
        {"a save's hold",
         [&] {
             StoreHold hold;
             ASSERT_EQ(hold.take(storePathOfKind("2")), StoreHold::Outcome::Held);
         }},
    };
    for (const auto& holder : holders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(holder.name) + ", " + c.name);
            const std::string date = c.dated ? kDated : sj(u8"―");
            leaveAside("VAL_NOHIN_DATE_HOSHLD", date, "SE");
            fs::remove(submission("SE"));
            if (c.placeTaken) testsupport::writeFile(submission("SE"), "made since\r\n");

            holder.holdTheLock();
            EXPECT_FALSE(fs::exists(aside("SE")));
            EXPECT_EQ(recordedDate("VAL_NOHIN_DATE_HOSHLD"), date);
            EXPECT_EQ(fs::exists(submission("SE")), c.putBack || c.placeTaken);
            if (fs::exists(submission("SE"))) {
                EXPECT_EQ(testsupport::readFile(submission("SE")),
                          c.placeTaken ? "made since\r\n" : "SE submission\r\n");
            }
            EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], date);
        }
    }
}

// Only under the kind's own lock: a hold of the household store leaves the
// insurer's file aside, and the start-up passes over a store another
// program holds.
TEST_F(SubmissionLeftAsideTest, AKindWhoseLockIsNotHeldKeepsItsFileAside) {
    leaveAside("VAL_NOHIN_DATE_HOSHLD", kDated, "SE");
    leaveAside("VAL_NOHIN_DATE_INSUR", kDated, "HS");
    {
        StoreHold hold;
        ASSERT_EQ(hold.take(storePathOfKind("2")), StoreHold::Outcome::Held);
    }
    EXPECT_TRUE(fs::exists(submission("SE")));
    EXPECT_TRUE(fs::exists(aside("HS")));
    EXPECT_FALSE(fs::exists(submission("HS")));

    leaveAside("VAL_NOHIN_DATE_ASSOC", kDated, "KI");
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.acquire(
        (install().folder("DATA") / state().Settings["CYOSA_DATA_KI"]).string()));
    ASSERT_EQ(restart(), StartupOutcome::Ready);
    EXPECT_TRUE(fs::exists(submission("HS")));
    EXPECT_TRUE(fs::exists(aside("KI")));
    EXPECT_FALSE(fs::exists(submission("KI")));
}

// Another program saved other settings since this one read them: the file
// aside is named by settings that no longer stand, and stays as it is.
TEST_F(SubmissionLeftAsideTest, SettingsChangedByAnotherProgramLeaveItAlone) {
    leaveAside("VAL_NOHIN_DATE_HOSHLD", kDated, "SE");
    ASSERT_TRUE(vn_WriteIni(state().IniFilePath, "VAL", "VAL_HOKENSYA_NO", "102"));
    StoreHold hold;
    ASSERT_EQ(hold.take(storePathOfKind("2")), StoreHold::Outcome::Held);
    EXPECT_TRUE(fs::exists(aside("SE")));
    EXPECT_FALSE(fs::exists(submission("SE")));
}

}  // namespace
}  // namespace ostrand::test
