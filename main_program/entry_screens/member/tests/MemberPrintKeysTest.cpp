// The print button in each work mode: the form on the grids, edits not
// stored included, as the one 287-byte line of the member print list; no
// print when a value does not fit its field; no close while printing.
#include <QLabel>
#include <QPushButton>
#include <string>

#include "MemberGridInput.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "ui/PrintSeam.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class MemberPrintKeysTest : public MemberGridInputTest {
  protected:
    // Clears what a test left armed, also when an ASSERT ended it early. The print handler of the
    // closing test refers to that test's locals, so it must not outlive them.
    void TearDown() override {
        platform::fault::reset();
        setPrintReportHandler({});
    }
    bool enabled(const char* name) const { return find<QPushButton>(name)->isEnabled(); }
};

TEST_F(MemberPrintKeysTest, PrintsTheFormOnTheGridsAsOne287ByteLine) {
    startOnDemo();
    // Each round opens its own screen on the same clean line and makes its own recorder, so the
    // count of calls starts at zero. Inquiry gets no edit and is the counter-case: its printed
    // line must not hold 654321.
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify, WorkMode::Inquiry}) {
        SCOPED_TRACE(mode);
        frmKumiHyo& screen = openActive(mode, sampleMembers("ki_clean.txt").front());
        // An edit not stored yet is printed.
        if (mode != WorkMode::Inquiry) screen.ssKumi(1).setText(1, 1, u("654321"));
        // Taken after the opening, so a rise of one is the snapshot of the check that printing
        // runs. New mode takes none and stays at 0.
        const int32_t checks = state().HistorySeq;
        PrintRecorder recorder;
        press("cmdPrint");
        ASSERT_EQ(recorder.calls().size(), 1u) << lastMessage();
        const PrintRecorder::Call& call = recorder.calls()[0];
        EXPECT_EQ(call.kind, PrintKind::MemberForm);
        EXPECT_EQ(call.window, &screen);
        EXPECT_EQ(call.listBytes, member::memberLine(member::currentMember()) + "\r\n");
        EXPECT_EQ(call.listBytes.size(), 289u);
        EXPECT_EQ(call.listBytes.find("654321") != std::string::npos, mode != WorkMode::Inquiry);
        EXPECT_EQ(state().HistorySeq, mode == WorkMode::New ? 0 : checks + 1)
            << "the check took a snapshot";
        EXPECT_FALSE(screen.ScreenBusy);
        EXPECT_TRUE(enabled("cmdPrint"));
    }
}

TEST_F(MemberPrintKeysTest, ChecksThatCannotRunStillPrintTheFormOnTheGrids) {
    startOnDemo();
    frmKumiHyo& screen = openActive(WorkMode::Modify, sampleMembers("ki_clean.txt").front());
    screen.ssKumi(1).setText(1, 1, u("654321"));
    // A pension amount beyond the checks' range stops the check run.
    state().Settings.set("VAL_NENKIN", "99999999999");
    PrintRecorder recorder;
    const int32_t snapshots = state().HistorySeq;
    press("cmdPrint");
    EXPECT_EQ(state().HistorySeq, snapshots);  // the check run did not complete
    ASSERT_EQ(recorder.calls().size(), 1u) << lastMessage();
    EXPECT_EQ(recorder.calls()[0].listBytes, member::memberLine(member::currentMember()) + "\r\n");
    // The comparison with memory alone would also pass if both held the old form; finding the
    // edited amount shows that the grids were taken into memory for the print.
    EXPECT_NE(recorder.calls()[0].listBytes.find("654321"), std::string::npos);
    EXPECT_FALSE(screen.ScreenBusy);
}

TEST_F(MemberPrintKeysTest, NothingIsPrintedWhenTheFormCannotBeTakenOrWritten) {
    startOnDemo();
    struct Case {
        const char* what;
        bool tooWide;
        bool writeFails;
        std::string message;
    };
    const Case cases[] = {
        {"a value too wide for its field", true, false, "K11"},
        {"the list not written", false, true,
         "調査票リスト（組合員票）OPENに失敗しました。（vn_FileOpen FILE = " +
             printListPath(PrintKind::MemberForm) + "）"},
    };
    // Each case runs on a newly opened screen, so the wide value of the first is gone when the
    // second makes the write fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmKumiHyo& screen = openActive(WorkMode::Modify, sampleMembers("ki_clean.txt").front());
        // Thirteen digits do not fit the field, and the message is expected to contain K11.
        if (c.tooWide) screen.ssKumi(1).setText(1, 1, u("1234567890123"));
        if (c.writeFails) platform::fault::failNth(platform::fault::Op::Rename, 1);
        PrintRecorder recorder;
        press("cmdPrint");
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_NE(lastMessage().find(c.message), std::string::npos) << lastMessage();
        EXPECT_FALSE(screen.ScreenBusy);
        EXPECT_TRUE(enabled("cmdPrint"));
        // TearDown runs only after the whole loop, so the fault is lifted here to keep it out of a
        // following round.
        platform::fault::reset();
    }
}

TEST_F(MemberPrintKeysTest, ClosingIsRefusedWhilePrinting) {
    startOnDemo();
    frmKumiHyo& screen = openActive(WorkMode::Modify, sampleMembers("ki_clean.txt").front());
    // The starting values are the failing ones, so the test cannot pass if the handler is never
    // called. backEnabled turns false only when all three buttons are out of use.
    bool busy = false, stillShown = false, backEnabled = true;
    setPrintReportHandler([&](PrintKind, QWidget*) {
        busy = screen.ScreenBusy;
        backEnabled = enabled("cmdCancel") || enabled("cmdHistory0") || enabled("cmdChk");
        // A close tried from inside the print, before the press of cmdPrint has returned; the
        // screen must still be visible after it.
        screen.reject();
        stillShown = screen.isVisible();
        return true;
    });
    press("cmdPrint");
    EXPECT_TRUE(busy);
    EXPECT_FALSE(backEnabled);
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(screen.ScreenBusy);
    EXPECT_TRUE(enabled("cmdCancel"));
}

}  // namespace
}  // namespace ostrand::member::test
