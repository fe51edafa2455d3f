// The print button: the form on the grids as the one 1905-byte line of the
// list file handed to the dispatcher with the screen as its window, and no
// print when a value does not fit its field or the list cannot be written.
#include <QLabel>
#include <QTest>
#include <string>

#include "HouseholdLines.h"
#include "HouseholdScreenFixture.h"
#include "grid/GridControl.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/PrintKinds.h"
#include "platform/FaultInjection.h"
#include "ui/PrintSeam.h"
#include "ui/QtText.h"

namespace ostrand::household::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class HouseholdPrintTest : public HouseholdScreenTest {
  protected:
    // Faults are set process-wide, so one left armed when an ASSERT ends a test early would hit
    // the next test; this clears it.
    void TearDown() override { platform::fault::reset(); }
    // The stored household is put in memory before the screen opens, because the opening shows
    // what is there. The check is an EXPECT because a function returning a reference cannot use
    // ASSERT.
    frmSetai& openStored(WorkMode mode) {
        household::setCurrentHousehold(household::test::demoLine(3));
        frmSetai& screen = open(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        return screen;
    }
};

TEST_F(HouseholdPrintTest, PrintsTheFormOnTheGridsAsOneLineInEveryMode) {
    start();
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify, WorkMode::Inquiry}) {
        SCOPED_TRACE(mode);
        frmSetai& screen = openStored(mode);
        if (mode == WorkMode::Modify)
            screen.ssSetai(1).setText(11, 1, u("654321"));  // A13 edited, unsaved
        // Both texts overrun their fields in CP932. Nine letters and one kanji make 11 bytes for a
        // field of 10, so the kanji is dropped whole and a space fills its place. Seventeen kanji
        // make 34 bytes for a field of 30, so fifteen remain.
        find<QLabel>("lblPrefecture")->setText(u("ABCDEFGHI東"));
        find<QLabel>("lblAssoc")->setText(u("一二三四五六七八九十一二三四五六七"));
        PrintRecorder recorder;
        press("cmdPrint");
        ASSERT_EQ(recorder.calls().size(), 1u) << lastMessage();
        const PrintRecorder::Call& call = recorder.calls()[0];
        EXPECT_EQ(call.kind, PrintKind::HouseholdForm);
        EXPECT_EQ(call.window, &screen);
        // Built after the press, so in Modify mode the record already holds the edit that printing
        // read from the grids. The record's 1855 bytes, 10 spaces, 10 bytes and 30 bytes make
        // 1905, and CR LF brings the list to 1907.
        const std::string expected = household::currentHouseholdLine() + std::string(10, ' ') +
                                     "ABCDEFGHI " +
                                     *ui::toCp932(u("一二三四五六七八九十一二三四五")) + "\r\n";
        EXPECT_EQ(call.listBytes.size(), 1907u);
        EXPECT_EQ(call.listBytes, expected);
        // The expected line comes from the same record as the print, so an edit lost on the way
        // would not show in the comparison above; the digits are looked for by themselves.
        if (mode == WorkMode::Modify) {
            EXPECT_NE(call.listBytes.find("654321"), std::string::npos);
        }
        EXPECT_FALSE(screen.ScreenBusy);
        closeScreen();
    }
}

TEST_F(HouseholdPrintTest, NothingIsPrintedWhenTheFormCannotBeTakenOrWritten) {
    start();
    struct Case {
        const char* what;
        bool tooWide;
        bool writeFails;
        std::string message;
    };
    const Case cases[] = {
        {"a value too wide for its field", true, false, "B0100:A13/6桁まで入力できます。/"},
        {"the list not written", false, true,
         "B0080:調査票（世帯票）リストOPEN/vn_FileOpen/FILE = " +
             printListPath(PrintKind::HouseholdForm)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmSetai& screen = openStored(WorkMode::Modify);
        if (c.tooWide) screen.ssSetai(1).setText(11, 1, u("1234567"));
        // Armed only after the screen is open, so that the first rename to fail is the one made
        // while the list is written.
        if (c.writeFails) platform::fault::failNth(platform::fault::Op::Rename, 1);
        PrintRecorder recorder;
        press("cmdPrint");
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_FALSE(screen.ScreenBusy);
        // Disarmed before closing, so that neither the close nor the next case meets the fault.
        platform::fault::reset();
        closeScreen();
    }
}

}  // namespace
}  // namespace ostrand::household::test
