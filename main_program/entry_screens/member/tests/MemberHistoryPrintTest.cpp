// Undo and redo through the ring of the member screen, and printing the
// form through the print seam.
#include <QLabel>
#include <QPushButton>
#include <string>

#include "MemberScreenFixture.h"
#include "SurveyRecords.h"
#include "common/ErrorListFrame.h"
#include "grid/GridControl.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "ui/PrintSeam.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The opening's snapshot is number 0 and check n stores amount n, so twelve are taken in all. The
// ring keeps ten of them, and going back from 11 to 2 takes nine steps.
TEST_F(MemberScreenTest, UndoStopsAtTheOldestSnapshotKeptAndRecomputesAges) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    grid::GridControl& block = screen.ssKumi(1);
    // Eleven checks after the opening's, each with its own amount.
    for (int n = 1; n <= 11; ++n) {
        block.setText(2, 1, QString::number(n));
        press("cmdChk");
    }
    EXPECT_EQ(state().HistorySeq, 11);
    // Taken after the last check, since the undos are expected to put back the grids but leave
    // this cell of the error list as that check wrote it.
    const QString listed = screen.errorList().list().text(2, 1);
    auto* undo = find<QPushButton>("cmdHistory0");
    int undone = 0;
    // The limit of 20 ends the loop if the undo button never goes out of use; the test then fails
    // on the count instead of hanging.
    while (undo->isEnabled() && undone < 20) {
        press("cmdHistory0");
        ++undone;
    }
    EXPECT_EQ(undone, 9);  // snapshots 2 to 11 are kept
    EXPECT_EQ(block.text(2, 1), u("2"));
    EXPECT_EQ(screen.errorList().list().text(2, 1), listed);
    EXPECT_TRUE(find<QPushButton>("cmdHistory1")->isEnabled());
    EXPECT_EQ(screen.ssKumi(5).text(8, 2), u("43"));
    // A check after an undo takes the place redo would have shown.
    press("cmdChk");
    // The undos ended on snapshot 2, so the new check leaves nothing ahead for redo, while
    // snapshot 2 lies one step back for undo.
    EXPECT_FALSE(find<QPushButton>("cmdHistory1")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdHistory0")->isEnabled());
}

TEST_F(MemberScreenTest, TheRestoredAgesAreComputedNotTaken) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    grid::GridControl& table = screen.ssKumi(5);
    table.setText(8, 2, u("99"));  // an age text the ring would keep
    press("cmdChk");
    table.setText(6, 2, u("10"));
    press("cmdChk");
    // Goes back to the first of the two checks, made with 99 typed as the age and 58 still in
    // column 6. An age of 43 afterwards must have been computed; copying the kept text would show
    // 99.
    press("cmdHistory0");
    EXPECT_EQ(table.text(6, 2), u("58"));
    EXPECT_EQ(table.text(8, 2), u("43"));
}

TEST_F(MemberScreenTest, PrintWritesTheLineAndHandsItToTheDispatcher) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    PrintRecorder recorder;
    press("cmdPrint");
    ASSERT_EQ(recorder.calls().size(), 1u);
    const PrintRecorder::Call& call = recorder.calls()[0];
    EXPECT_EQ(call.kind, PrintKind::MemberForm);
    EXPECT_EQ(call.window, &screen);
    EXPECT_EQ(call.listBytes, member::memberLine(member::currentMember()) + "\r\n");
    // 287 bytes of the form's line plus CR and LF.
    EXPECT_EQ(call.listBytes.size(), 289u);
    EXPECT_FALSE(screen.ScreenBusy);
    EXPECT_TRUE(find<QPushButton>("cmdCancel")->isEnabled());
}

TEST_F(MemberScreenTest, AListThatCannotBeWrittenPrintsNothing) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    // Makes the next rename fail, which breaks off the write of the list; the message still speaks
    // of opening the file and names the list's path.
    platform::fault::failNth(platform::fault::Op::Rename, 1);
    PrintRecorder recorder;
    press("cmdPrint");
    platform::fault::reset();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(lastMessage(), "調査票リスト（組合員票）OPENに失敗しました。（vn_FileOpen FILE = " +
                                 printListPath(PrintKind::MemberForm) + "）");
    EXPECT_FALSE(screen.ScreenBusy);
}

TEST_F(MemberScreenTest, TheListScreenKeepsTheScreenBusyAndOpen) {
    startOnDemo();
    // Both flags start at the value that fails the test, so it cannot pass if the list screen is
    // never opened.
    bool busy = false;
    bool closed = true;
    ui::registerScreen("frmList", [&](QWidget* opener) {
        auto* screen = static_cast<frmKumiHyo*>(opener);
        busy = screen->ScreenBusy && !find<QPushButton>("cmdCancel")->isEnabled();
        screen->reject();
        closed = !screen->isVisible();
    });
    state().KnrTable.count = 1;
    state().KnrTable.rows.resize(1);
    state().KnrTable.rows[0].memberForm.records = 1;
    frmKumiHyo& screen = open(WorkMode::New);
    press("cmdList");
    // The handler refers to locals of this test, so it is replaced before they go out of scope.
    ui::registerScreen("frmList", {});
    EXPECT_TRUE(busy);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(screen.ScreenBusy);
}

}  // namespace
}  // namespace ostrand::member::test
