// Closing the member screen: no question on an unchanged form, the change
// question and its answers, the typing of an open cell in the form, the
// required items, the read-only modes, and the window it was opened from
// back in front after it.
#include <QPushButton>
#include <string>

#include "MemberScreenFixture.h"
#include "OpenerBack.h"
#include "grid/GridControl.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST_F(MemberScreenTest, AnUnchangedFormClosesWithoutAQuestionInEveryMode) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify, WorkMode::Delete, WorkMode::Inquiry}) {
        readIntoMemory(sampleMembers("ki_findings.txt")[0]);
        frmKumiHyo& screen = open(mode);
        msgbox::clearJournal();
        screen.reject();
        EXPECT_TRUE(screen.CloseConfirmed) << mode;
        EXPECT_FALSE(screen.isVisible()) << mode;
        EXPECT_TRUE(msgbox::journal().empty()) << mode << " " << lastMessage();
    }
}

TEST_F(MemberScreenTest, AChangeIsAskedAboutAndNoClosesWithoutStoring) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    screen.ssKumi(1).setText(2, 1, u("10000"));
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerNo});
    screen.reject();
    EXPECT_EQ(lastMessage(), "変更箇所があります。｢登録｣処理を行いますか？");
    EXPECT_TRUE(screen.CloseConfirmed);
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(MemberScreenTest, ClosedInAnyWayTheFormLeavesItsOpenerActive) {
    startOnDemo();
    entry::test::expectOpenerBackAfterEachClosing(
        {"frmKumiHyo", registerMemberScreens,
         [](QWidget& form) {
             entry::test::typeIntoCell(static_cast<frmKumiHyo&>(form).ssKumi(1), 2, 1,
                                       QStringLiteral("10000"));
         },
         // The extraction number and the relation, the items a new form needs.
         [](QWidget& form) {
             auto& screen = static_cast<frmKumiHyo&>(form);
             screen.ssKumi(0).setText(4, 1, u("12"));
             screen.ssKumi(5).setComboIndex(3, 1, 0);
         }});
}

// An amount, or the extraction number, which is zero-padded on leaving its
// cell, typed into a cell whose editor is still open is part of the form
// as leaving the cell gives it, whatever reads it: 戻る or a close by the
// window, the check run or the register clicked while another window has
// the keyboard.
TEST_F(MemberScreenTest, TypingInAnOpenCellIsPartOfTheFormForEveryReader) {
    const auto openStorable = [&]() -> frmKumiHyo& {
        startOnDemo();
        frmKumiHyo& screen = open(WorkMode::New);
        // The extraction number and the relation, the items a new form needs.
        screen.ssKumi(0).setText(4, 1, u("12"));
        screen.ssKumi(5).setComboIndex(3, 1, 0);
        return screen;
    };
    struct Cell {
        int grid, col, row;
        const char* typed;
    };
    for (const Cell& cell : {Cell{1, 1, 1, "12"}, Cell{0, 4, 1, "34"}}) {
        SCOPED_TRACE(testing::Message() << "grid " << cell.grid << " column " << cell.col);
        expectTypingInAnOpenCellIsRead(
            openStorable,
            [&cell](frmKumiHyo& screen) -> grid::GridControl& { return screen.ssKumi(cell.grid); },
            cell.col, cell.row, cell.typed);
    }
}

TEST_F(MemberScreenTest, YesWithARequiredItemMissingKeepsTheScreenOnIt) {
    startOnDemo();
    struct Case {
        WorkMode mode;
        int grid, col;
        const char* message;
    };
    const Case cases[] = {
        {WorkMode::Modify, 0, 4, "抽出番号を入力して下さい。"},
        {WorkMode::New, 5, 3, "組合員との続柄を選択して下さい。"},
    };
    for (const Case& c : cases) {
        readIntoMemory(sampleMembers("ki_findings.txt")[0]);
        frmKumiHyo& screen = open(c.mode);
        // Modify: the extraction number emptied; new: only the number typed.
        screen.ssKumi(0).setText(4, 1, c.mode == WorkMode::Modify ? QString() : u("12"));
        msgbox::clearJournal();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        screen.reject();
        EXPECT_EQ(lastMessage(), c.message) << c.mode;
        EXPECT_FALSE(screen.CloseConfirmed) << c.mode;
        EXPECT_EQ(screen.ssKumi(c.grid).activeCol(), c.col) << c.mode;
        EXPECT_EQ(screen.ssKumi(c.grid).activeRow(), 1) << c.mode;
        EXPECT_TRUE(storedLines().empty());
    }
}

TEST_F(MemberScreenTest, DeletingAndInquiringNeverWriteOnLeaving) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::Delete, WorkMode::Inquiry}) {
        readIntoMemory(sampleMembers("ki_findings.txt")[0]);
        frmKumiHyo& screen = open(mode);
        // Whatever the grids hold then, nothing is asked or stored.
        screen.ssKumi(1).setText(2, 1, u("10000"));
        msgbox::clearJournal();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        screen.reject();
        EXPECT_TRUE(screen.CloseConfirmed) << mode;
        EXPECT_TRUE(msgbox::journal().empty()) << mode;
        EXPECT_TRUE(storedLines().empty());
    }
}

TEST_F(MemberScreenTest, ClosingIsRefusedWhileBusy) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    screen.ScreenBusy = true;
    screen.reject();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(screen.CloseConfirmed);
    screen.ScreenBusy = false;
}

}  // namespace
}  // namespace ostrand::member::test
