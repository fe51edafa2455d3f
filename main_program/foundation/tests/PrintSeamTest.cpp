/*
 * Checks which list file belongs to each print kind, and what a print request does with and
 * without a recorder to take it. Every test starts from a fresh installation whose message table
 * has one more row. A PrintRecorder takes requests for as long as it is in scope, so the tests
 * steer the outcome by its lifetime.
 */
#include <QWidget>

#include "StateFixture.h"
#include "ostrand/PrintKinds.h"
#include "ui/PrintSeam.h"

namespace ostrand::test {
namespace {

class PrintSeamTest : public StateTest {
  protected:
    void SetUp() override {
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The row is added before restart(), so that start-up already runs on the extended table.
        testsupport::writeFile(install().table("SysMsg.txt"),
                               testsupport::readFile(install().table("SysMsg.txt")) +
                                   sj(u8"B0900,02,XXXXYYYY,未対応 XXXX\r\n"));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
    }
};

TEST_F(PrintSeamTest, EachKindPrintsTheListFileOfItsKey) {
    const std::pair<PrintKind, const char*> expected[] = {
        {PrintKind::InsurerForm, "LstCyosahyo_HS.txt"},
        {PrintKind::HouseholdForm, "LstCyosahyo_SE.txt"},
        {PrintKind::MemberForm, "LstCyosahyo_KI.txt"},
        {PrintKind::PrefectureSheet, "LstTenpu_KEN.txt"},
        {PrintKind::HouseholdSheet, "LstTenpu_SE.txt"},
        {PrintKind::MemberSheet, "LstTenpu_KI.txt"},
        {PrintKind::HouseholdList, "LstEntryAll_SE.txt"},
        {PrintKind::MemberList, "LstEntryAll_KI.txt"},
    };
    // Whole paths are compared, so a right name in the wrong folder fails too.
    for (const auto& [kind, file] : expected)
        EXPECT_EQ(printListPath(kind), (install().folder("OUT_DATA") / file).string()) << file;
}

TEST_F(PrintSeamTest, WithoutADispatcherNothingIsPrintedAndTheUserIsTold) {
    QWidget window;
    EXPECT_FALSE(tz_PrintReport(PrintKind::HouseholdForm, &window));
    EXPECT_EQ(lastBoxText(), sj(u8"「印刷」は、まだ利用できません。"));
}

TEST_F(PrintSeamTest, TheRecorderKeepsEachRequestWithItsListAsItWasAtTheCall) {
    QWidget window;
    const std::filesystem::path list = install().folder("OUT_DATA") / "LstCyosahyo_SE.txt";
    {
        // Confined to this block so that its destructor has run before the last request of the
        // test.
        PrintRecorder recorder;
        testsupport::writeFile(list, "first\r\n");
        EXPECT_TRUE(tz_PrintReport(PrintKind::HouseholdForm, &window));
        // Overwriting the file after the request shows that the recorder took the bytes during the
        // call: the first entry must still hold "first".
        testsupport::writeFile(list, "second\r\n");
        EXPECT_TRUE(tz_PrintReport(PrintKind::HouseholdList, nullptr));  // its list file is missing
        ASSERT_EQ(recorder.calls().size(), 2u);
        EXPECT_EQ(recorder.calls()[0].kind, PrintKind::HouseholdForm);
        EXPECT_EQ(recorder.calls()[0].window, &window);
        EXPECT_EQ(recorder.calls()[0].listBytes, "first\r\n");
        EXPECT_EQ(recorder.calls()[1].kind, PrintKind::HouseholdList);
        EXPECT_EQ(recorder.calls()[1].listBytes, "");
        // A request the recorder takes raises no message, even with the list file missing.
        EXPECT_TRUE(boxes().empty());
    }
    // A recorder gone leaves no dispatcher behind.
    EXPECT_FALSE(tz_PrintReport(PrintKind::HouseholdForm, &window));
}

}  // namespace
}  // namespace ostrand::test
