// The print button: the form on the grids as the one 512-byte line of the
// list file handed to the dispatcher with the screen as its window, no
// print when the list cannot be written, and no closing while it prints.
#include <QLabel>
#include <QTest>
#include <fstream>
#include <string>

#include "InsurerScreenFixture.h"
#include "grid/GridControl.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/PrintKinds.h"
#include "platform/FaultInjection.h"
#include "ui/PrintSeam.h"
#include "ui/QtText.h"

namespace ostrand::insurer::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class InsurerPrintTest : public InsurerScreenTest {
  protected:
    // Clears the armed fault, which is held outside the test object and would otherwise reach the
    // next test.
    void TearDown() override { platform::fault::reset(); }
    // Opens the screen on the first record of a demo sample, so startOnDemo() must have made the
    // demo copy first. In New mode open() ignores the record and the form starts without it.
    frmHokenshaHyo& openSample(WorkMode mode) {
        std::ifstream in(*demoCopy_ / "root" / "samples" / "municipality" / "hs_clean.txt");
        std::string line;
        std::getline(in, line);
        // getline drops only the line feed, and a carriage return left behind would make the
        // record one byte too long.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        frmHokenshaHyo& screen = open(mode, line);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        return screen;
    }
};

TEST_F(InsurerPrintTest, PrintsTheFormOnTheGridsAsOneLineInEveryMode) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify, WorkMode::Delete, WorkMode::Inquiry}) {
        SCOPED_TRACE(mode);
        frmHokenshaHyo& screen = openSample(mode);
        if (mode == WorkMode::Modify)
            screen.ssHokensha(1).setText(2, 3, u("654321"));  // I03 edited, unsaved
        // In CP932 this is 9 bytes plus a two-byte character, 11 in all for a field of 10. The
        // character that would be cut in half gives way to a blank.
        find<QLabel>("lblPrefecture")->setText(u("ABCDEFGHI東"));
        // 17 characters take 34 bytes, and the field of 30 keeps the first 15.
        find<QLabel>("lblAssoc")->setText(u("一二三四五六七八九十一二三四五六七"));
        // Made anew in each pass and before the press, so the one call counted belongs to this
        // mode.
        PrintRecorder recorder;
        press("cmdPrint");
        ASSERT_EQ(recorder.calls().size(), 1u) << lastMessage();
        const PrintRecorder::Call& call = recorder.calls()[0];
        EXPECT_EQ(call.kind, PrintKind::InsurerForm);
        EXPECT_EQ(call.window, &screen);
        // Read after the press, so the line holds what the print took from the grids. It fills 462
        // bytes, then come 10 blanks, 10 and 30 bytes of label text and the line end, 514 in all.
        const std::string expected = currentInsurerLine() + std::string(10, ' ') + "ABCDEFGHI " +
                                     *ui::toCp932(u("一二三四五六七八九十一二三四五")) + "\r\n";
        EXPECT_EQ(call.listBytes.size(), 514u);
        EXPECT_EQ(call.listBytes, expected);
        if (mode == WorkMode::Modify) {
            // The expected line comes from the same record, so only this shows that the unsaved
            // edit reached it.
            EXPECT_NE(call.listBytes.find(" 654321"), std::string::npos);
        }
        EXPECT_FALSE(screen.ScreenBusy);
        EXPECT_TRUE(find<QWidget>("cmdPrint")->isEnabled());
        closeScreen();
    }
}

TEST_F(InsurerPrintTest, AListThatCannotBeWrittenPrintsNothing) {
    startOnDemo();
    frmHokenshaHyo& screen = openSample(WorkMode::Modify);
    // Armed after the screen is open, so that the opening cannot use up the one failure meant for
    // the print.
    platform::fault::failNth(platform::fault::Op::Rename, 1);
    PrintRecorder recorder;
    press("cmdPrint");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(lastMessage(), "B0080:調査票（保険者票）リストOPEN/vn_FileOpen/FILE = " +
                                 printListPath(PrintKind::InsurerForm));
    EXPECT_FALSE(screen.ScreenBusy);
    EXPECT_TRUE(find<QWidget>("cmdCancel")->isEnabled());
}

TEST_F(InsurerPrintTest, ABusyScreenRefusesToClose) {
    startOnDemo();
    frmHokenshaHyo& screen = openSample(WorkMode::Inquiry);
    screen.ScreenBusy = true;
    // Setting the flag alone does not change the buttons; this call brings them in line with it.
    screen.BtnCtrl();
    EXPECT_FALSE(find<QWidget>("cmdCancel")->isEnabled());
    EXPECT_FALSE(find<QWidget>("cmdPrint")->isEnabled());
    EXPECT_FALSE(screen.close());
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    // close() goes by the flag itself, so no further BtnCtrl() is needed before it succeeds.
    screen.ScreenBusy = false;
    EXPECT_TRUE(screen.close());
}

}  // namespace
}  // namespace ostrand::insurer::test
