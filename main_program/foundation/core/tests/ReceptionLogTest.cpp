// The reception log rewrite against reviewed golden files, at a fixed time.
#include <cstdlib>

#include "StateFixture.h"
#include "ostrand/ReceptionLog.h"
#include "ostrand/RuntimeError.h"
#include "testsupport/Processes.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::crlf;

// Golden files are read from the source tree, whose path is compiled in as TZ_SOURCE_DIR_PATH, so
// the working folder that start-up changes has no effect on the lookup.
std::string golden(const std::string& name) {
    return testsupport::readFile(fs::path(TZ_SOURCE_DIR_PATH) /
                                 "main_program/foundation/core/tests/golden" / name);
}

class ReceptionLogTest : public StateTest {
  protected:
    // The clock is fixed and the calendar written before restart(), because start-up reads the
    // calendar table. VAL_NENGO 4 and VAL_NENDO 31 pick the fourth row, 平成, and give the 平成31年度
    // seen in the banner.
    void SetUp() override {
        setenv("TZSYS_FIXED_TIME", "20190305090703", 1);  // a Tuesday
        install_ =
            std::make_unique<testsupport::ProgramInstall>(std::vector<testsupport::IniSetting>{
                {"VAL", "VAL_NENGO", "4"}, {"VAL", "VAL_NENDO", "31"}});
        // The fourth row's era number is not 4: the position counts.
        testsupport::writeFile(install().table("CalInfo.txt"),
                               crlf({sj(u8"1,M,1,明治,M,18680125,19120729,1867"),
                                     sj(u8"2,T,2,大正,T,19120730,19261224,1911"),
                                     sj(u8"3,S,3,昭和,S,19261225,19890107,1925"),
                                     sj(u8"7,H,4,平成,H,19890108,20190430,1988"),
                                     sj(u8"5,R,5,令和,R,20190501,99991231,2018")}));
        ASSERT_EQ(restart(), StartupOutcome::Ready) << lastBoxText();
    }
    // The variable belongs to the whole test process, so it is removed lest later tests run at
    // this fixed time.
    void TearDown() override { unsetenv("TZSYS_FIXED_TIME"); }

    fs::path log(const std::string& name) { return install().folder("LOG") / name; }
};

TEST_F(ReceptionLogTest, HouseholdAndMemberLogsByteForByte) {
    state().CurrentReadLog = "DataRead_SE.log";
    // An earlier log is put in place here, while the KI case below writes none first.
    testsupport::writeFile(log("DataRead_SE.log"), "the reception program's log\r\n");
    tz_PutLogHeader_SE(sj(u8"/in/世帯票.txt"), 3, 1, 0);
    EXPECT_EQ(testsupport::readFile(log("DataRead_SE.log")), golden("ReceptionLog_SE.log"));

    state().CurrentReadLog = "DataRead_KI.log";
    tz_PutLogHeader_KI("/in/ki.txt", 12, 0, -2);
    EXPECT_EQ(testsupport::readFile(log("DataRead_KI.log")), golden("ReceptionLog_KI.log"));
}

// A run killed while it rewrites the log leaves a temporary file that the
// next run's log removes; a running writer's stays.
TEST_F(ReceptionLogTest, TheNextLogRemovesWhatAKilledRunLeft) {
    state().CurrentReadLog = "DataRead_SE.log";
    const testsupport::RunningProcess running;
    // The name carries the id of a process that is still running, which marks the file as a draft
    // in use.
    const std::string live = testsupport::temporaryName("DataRead_SE.log", running.id());
    testsupport::writeFile(log(live), "at work");
    // Listed after the live draft is written, so that draft belongs to what may remain in the
    // folder.
    std::vector<std::string> hidden = testsupport::hiddenFiles(install().folder("LOG"));
    const testsupport::KillLoopCount count = testsupport::expectTheNextRunLeavesNothing(
        [] { tz_PutLogHeader_SE("/in/se.txt", 3, 1, 0); }, {{install().folder("LOG"), hidden}});
    // Without this the test would also pass if no kill had ever left a file to remove.
    EXPECT_GT(count.leftSomething, 0);
}

TEST_F(ReceptionLogTest, InsurerLogDiffersFromTheHouseholdLogOnlyInItsBanner) {
    const std::vector<std::string> hs = receptionLogLines(FormKind::Insurer, "x", 1, 0, 0);
    const std::vector<std::string> se = receptionLogLines(FormKind::Household, "x", 1, 0, 0);
    ASSERT_EQ(hs.size(), se.size());
    // The lines must be equal at each index but 3, and must differ there, so a banner shared by
    // both forms fails too.
    for (std::size_t i = 0; i < hs.size(); ++i) EXPECT_EQ(hs[i] == se[i], i != 3) << i;
    EXPECT_EQ(hs[3], sj(u8"   ◆◇◆ データ受付 「保険者票」処理 ログファイル ◆◇◆  (平成31年度)"));
}

TEST_F(ReceptionLogTest, AnEraOutsideTheCalendarLeavesTheOldLog) {
    state().CurrentReadLog = "DataRead_HS.log";
    testsupport::writeFile(log("DataRead_HS.log"), "kept\r\n");
    // The calendar has five rows, so positions 1 to 5 exist: "6" lies past the end, "0" before the
    // first, and "X" is no number and fails earlier, as a type mismatch.
    for (const auto& [nengo, number] : {std::pair{"6", rterr::SubscriptOutOfRange},
                                        {"0", rterr::SubscriptOutOfRange},
                                        {"X", rterr::TypeMismatch}}) {
        state().Settings.set("VAL_NENGO", nengo);
        try {
            tz_PutLogHeader_HS("x", 1, 0, 0);
            // Reached only if the call did not throw.
            ADD_FAILURE() << nengo;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), number) << nengo;
        }
        EXPECT_EQ(testsupport::readFile(log("DataRead_HS.log")), "kept\r\n");
    }
    // The exact listing also shows that the failed calls left no temporary file behind.
    EXPECT_EQ(testsupport::listFolder(install().folder("LOG")),
              (std::vector<std::string>{"DataRead_HS.log", "OSVersion.log", "SysLog.log"}));
}

}  // namespace
}  // namespace ostrand::test
