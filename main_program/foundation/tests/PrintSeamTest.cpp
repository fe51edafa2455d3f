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
        testsupport::writeFile(install().table("SysMsg.txt"),
                               testsupport::readFile(install().table("SysMsg.txt")) +
                                   sj(u8"B0900,02,XXXXYYYY,未対応 XXXX\r\n"));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
    }
};

TEST_F(PrintSeamTest, EachKindPrintsTheListFileOfItsKey) {
    const char* const expected[] = {nullptr,
                                    "LstCyosahyo_HS.txt",
                                    "LstCyosahyo_SE.txt",
                                    "LstCyosahyo_KI.txt",
                                    "LstTenpu_KEN.txt",
                                    "LstTenpu_SE.txt",
                                    "LstTenpu_KI.txt",
                                    "LstEntryAll_SE.txt",
                                    "LstEntryAll_KI.txt",
                                    nullptr};
    for (int32_t kind = 0; kind <= 9; ++kind) {
        const std::string path = printListPath(kind);
        if (!expected[kind]) {
            EXPECT_EQ(printListKey(kind), nullptr) << kind;
            EXPECT_EQ(path, "") << kind;
        } else {
            EXPECT_EQ(path, (install().folder("OUT_DATA") / expected[kind]).string()) << kind;
        }
    }
}

TEST_F(PrintSeamTest, WithoutADispatcherNothingIsPrintedAndTheUserIsTold) {
    QWidget window;
    EXPECT_FALSE(tz_PrintReport(2, &window));
    EXPECT_EQ(lastBoxText(), sj(u8"「印刷」は、まだ利用できません。"));
}

TEST_F(PrintSeamTest, TheRecorderKeepsEachRequestWithItsListAsItWasAtTheCall) {
    QWidget window;
    const std::filesystem::path list = install().folder("OUT_DATA") / "LstCyosahyo_SE.txt";
    {
        PrintRecorder recorder;
        testsupport::writeFile(list, "first\r\n");
        EXPECT_TRUE(tz_PrintReport(2, &window));
        testsupport::writeFile(list, "second\r\n");
        EXPECT_TRUE(tz_PrintReport(7, nullptr));  // its list file is missing
        ASSERT_EQ(recorder.calls().size(), 2u);
        EXPECT_EQ(recorder.calls()[0].kind, 2);
        EXPECT_EQ(recorder.calls()[0].window, &window);
        EXPECT_EQ(recorder.calls()[0].listBytes, "first\r\n");
        EXPECT_EQ(recorder.calls()[1].kind, 7);
        EXPECT_EQ(recorder.calls()[1].listBytes, "");
        EXPECT_TRUE(boxes().empty());
    }
    // A recorder gone leaves no dispatcher behind.
    EXPECT_FALSE(tz_PrintReport(2, &window));
}

}  // namespace
}  // namespace ostrand::test
