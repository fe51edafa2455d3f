// The member screen's writes end to end on the data store: closing with
// Yes, the new-form loop, save and delete walking the listed forms, paging
// and its failures; stored lines compared byte for byte.
#include <QPushButton>
#include <cstring>
#include <string>

#include <cstdlib>
#include "MemberScreenFixture.h"
#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "ostrand/MemberCells.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class MemberStoringTest : public MemberScreenTest {
  protected:
    // The sample forms stored and listed as the search screen lists them,
    // the first read into memory.
    void storeAndList(const std::vector<std::string>& lines) {
        testsupport::writeFile(storePath(), testsupport::crlf(lines));
        ProgramState& s = state();
        s.SelectedKeys.rows.assign(lines.size(), rec::CyosaSearchRec{});
        for (std::size_t i = 0; i < lines.size(); ++i)
            std::memcpy(s.SelectedKeys.rows[i].numberingNo, lines[i].data() + 4, 10);
        s.SelectedKeyPos = 1;
        s.SelectedKeyCount = static_cast<int32_t>(lines.size());
        readIntoMemory(lines.front());
    }
    std::string numberOnShow() const {
        return std::string(rec::fieldAt(state().CurHeader, rec::header::kNumberingNo));
    }
};

TEST_F(MemberStoringTest, AFormWhoseErrorListCannotBeFilledIsNotStored) {
    startOnDemo();
    const std::vector<std::string> samples = sampleMembers("ki_clean.txt");
    // After a completed check run the screen offers to store; the run made
    // for the write then cannot fill its list, so its check status is unset.
    struct Case {
        WorkMode mode;
        const char* button;
        const char* question;
    };
    const Case cases[] = {
        {WorkMode::New, "cmdSave", "登録を行います。よろしいですか？"},
        {WorkMode::New, "cmdCancel", "変更箇所があります。｢登録｣処理を行いますか？"},
        {WorkMode::Modify, "cmdSave", "登録を行います。よろしいですか？"},
        {WorkMode::Modify, "cmdCancel", "変更箇所があります。｢登録｣処理を行いますか？"},
    };
    using Screen = entry::test::ListFillFails<frmKumiHyo>;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.button);
        storeAndList(samples);
        // A new form starts with the household count as the opener leaves it.
        if (c.mode == WorkMode::New)
            state().CurKumi.replace(rec::member::kPersonCount.offset, 2, std::string("\0 ", 2));
        Screen& screen = openScreen<Screen>(c.mode);
        screen.ssKumi(0).setText(4, 1, u("12"));
        screen.ssKumi(5).setComboIndex(3, 1, 0);
        press("cmdChk");
        screen.fillFails = true;
        msgbox::clearJournal();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        press(c.button);
        EXPECT_EQ(boxes(), std::vector<std::string>{c.question});
        EXPECT_EQ(storedLines(), samples);
        EXPECT_TRUE(screen.isVisible());
    }
}

TEST_F(MemberStoringTest, ClosingWithYesStoresTheFormAndAFailedStoreKeepsItOpen) {
    startOnDemo();
    int run = 0;
    for (bool fails : {true, false}) {
        frmKumiHyo& screen = open(WorkMode::New);
        screen.ssKumi(0).setText(4, 1, u("12"));
        screen.ssKumi(5).setComboIndex(3, 1, 0);
        msgbox::clearJournal();
        // The store's first write fails; a value of its own starts the
        // library's count again.
        const std::string fault = "write:1,link:" + std::to_string(2000 + ++run);
        if (fails) setenv("TZSYS_FAULT", fault.c_str(), 1);
        msgbox::scriptAnswers({msgbox::AnswerYes});
        screen.reject();
        unsetenv("TZSYS_FAULT");
        EXPECT_EQ(screen.CloseConfirmed, !fails);
        if (fails) {
            EXPECT_TRUE(storedLines().empty());
            EXPECT_EQ(screen.ssKumi(0).text(4, 1), u("12"));
            EXPECT_NE(lastMessage().find("ディスクの空き容量が足りません。"), std::string::npos);
        } else {
            ASSERT_EQ(storedLines().size(), 1u);
            EXPECT_EQ(storedLines()[0], member::memberLine(member::currentMember()));
            EXPECT_EQ(rec::fieldAt(storedLines()[0], rec::inLine(rec::member::kK04)), "   12");
        }
    }
}

// A close whose store stopped after はい leaves the typing in the member's
// cell as it was, the cursor after it.
TEST_F(MemberStoringTest, TypingGoesOnAfterAStoppedClose) {
    startOnDemo();
    const std::vector<std::string> samples = sampleMembers("ki_clean.txt");
    expectTypingGoesOnAfterAStoppedClose(
        [&]() -> frmKumiHyo& {
            storeAndList(samples);
            return open(WorkMode::Modify);
        },
        [](frmKumiHyo& screen) -> grid::GridControl& { return screen.ssKumi(1); }, 1, 1, "12");
}

// A close stopped at the relation, a required item of the household table,
// leaves the birth year typed there as leaving it gives it, as Return does:
// zero-padded.
TEST_F(MemberStoringTest, ACloseStoppedAtTheRelationLeavesTheTypedYearAsReturnDoes) {
    startOnDemo();
    const std::vector<std::string> samples = sampleMembers("ki_clean.txt");
    const RequiredItemStop stops[] = {
        {"modify, the birth year",
         [&]() -> frmKumiHyo& {
             storeAndList(samples);
             return open(WorkMode::Modify);
         },
         [](frmKumiHyo& screen) -> grid::GridControl& { return screen.ssKumi(kHouseholdGrid); },
         {member::kYearColumn, 1},
         "5",
         "05",
         {member::kRelationshipColumn, 1},
         "組合員との続柄を選択して下さい。"},
    };
    expectTypedCellLeftAtARequiredItemStop(stops);
}

TEST_F(MemberStoringTest, NewFormsAreSavedOneAfterAnother) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    for (const char* number : {"1", "2"}) {
        screen.ssKumi(0).setText(4, 1, u(number));
        screen.ssKumi(5).setComboIndex(3, 1, 0);
        press("cmdChk");
        msgbox::scriptAnswers({msgbox::AnswerYes});
        press("cmdSave");
        EXPECT_EQ(screen.ssKumi(0).text(4, 1), QString()) << number;
        EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());
        EXPECT_EQ(state().CurKumi.substr(rec::member::kPersonCount.offset, 2),
                  std::string("\0 ", 2));
    }
    const std::vector<std::string> stored = storedLines();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(rec::fieldAt(stored[1], rec::header::kNumberingNo), "0000000002");
    EXPECT_EQ(rec::fieldAt(stored[1], rec::inLine(rec::member::kK04)), "    2");
}

// The box naming the missing relation, answered from the keyboard, leaves
// the keyboard on the relation once the form has it back: the next keys
// choose it and leave the extraction number as typed.
TEST_F(MemberStoringTest, KeysAfterTheRequiredItemBoxGoIntoTheItem) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(entry::test::activated(screen));
    entry::test::typeIntoCell(screen.ssKumi(0), 4, 1, u("12345"));
    press("cmdChk");
    EXPECT_EQ(pressAndAnswerBox("cmdSave", Qt::Key_Return),
              std::vector<std::string>{"組合員との続柄を選択して下さい。"});
    EXPECT_EQ(typedInto(screen.ssKumi(5), 3, 1, u("0")), u("0 組合員"));
    EXPECT_EQ(screen.ssKumi(0).text(4, 1), u("12345"));
}

TEST_F(MemberStoringTest, SaveShowsTheNextListedFormAndClosesAfterTheLast) {
    startOnDemo();
    storeAndList(sampleMembers("ki_clean.txt"));
    frmKumiHyo& screen = open(WorkMode::Modify);
    screen.ssKumi(1).setText(2, 1, u("5"));
    press("cmdChk");
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press("cmdSave");
    EXPECT_EQ(state().SelectedKeyPos, 2);
    EXPECT_EQ(numberOnShow(), "0000000002");
    EXPECT_EQ(rec::fieldAt(storedLines()[0], rec::inLine(rec::member::kK12)), "           5");
    // Deleted meanwhile: the next form is refused and the screen closes.
    std::vector<std::string> lines = storedLines();
    lines[2][rec::header::kDeletedFlag.offset] = '1';
    testsupport::writeFile(storePath(), testsupport::crlf(lines));
    msgbox::clearJournal();
    press("cmdPage1");
    EXPECT_TRUE(screen.CloseConfirmed);
    EXPECT_EQ(msgbox::journal().size(), 1u);
    EXPECT_NE(lastMessage().find("は削除済みの為"), std::string::npos);
}

TEST_F(MemberStoringTest, PagingAsksAboutChangesAndAFailedReadKeepsTheForm) {
    startOnDemo();
    storeAndList(sampleMembers("ki_clean.txt"));
    const std::vector<std::string> before = storedLines();
    frmKumiHyo& screen = open(WorkMode::Modify);
    press("cmdPage1");  // unchanged: no question
    EXPECT_EQ(numberOnShow(), "0000000002");
    screen.ssKumi(1).setText(2, 1, u("7"));
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerNo});
    press("cmdPage0");
    EXPECT_EQ(numberOnShow(), "0000000001");
    EXPECT_EQ(storedLines(), before);  // No discards the change
    // The store gone: the form and its place are kept.
    std::filesystem::remove(storePath());
    press("cmdPage1");
    EXPECT_EQ(state().SelectedKeyPos, 1);
    EXPECT_EQ(numberOnShow(), "0000000001");
    EXPECT_FALSE(screen.CloseConfirmed);
}

// Yes to the change question stores the form before moving on; a store
// that fails keeps the form, its edit and its place.
TEST_F(MemberStoringTest, PagingWithYesStoresAndAFailedStoreStopsIt) {
    startOnDemo();
    storeAndList(sampleMembers("ki_clean.txt"));
    const std::vector<std::string> before = storedLines();
    frmKumiHyo& screen = open(WorkMode::Modify);
    screen.ssKumi(1).setText(2, 1, u("9"));
    setenv("TZSYS_FAULT", "write:1,link:3001", 1);
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press("cmdPage1");
    unsetenv("TZSYS_FAULT");
    EXPECT_EQ(state().SelectedKeyPos, 1);
    EXPECT_EQ(numberOnShow(), "0000000001");
    EXPECT_EQ(screen.ssKumi(1).text(2, 1), u("9"));
    EXPECT_EQ(storedLines(), before);

    msgbox::scriptAnswers({msgbox::AnswerYes});
    press("cmdPage1");
    EXPECT_EQ(state().SelectedKeyPos, 2);
    EXPECT_EQ(numberOnShow(), "0000000002");
    EXPECT_EQ(rec::fieldAt(storedLines()[0], rec::inLine(rec::member::kK12)), "           9");
    EXPECT_FALSE(screen.CloseConfirmed);
}

TEST_F(MemberStoringTest, DeleteMarksTheFormDeleted) {
    startOnDemo();
    std::vector<std::string> lines = sampleMembers("ki_clean.txt");
    lines.resize(1);
    storeAndList(lines);
    frmKumiHyo& screen = open(WorkMode::Delete);
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press("cmdDel");
    EXPECT_TRUE(screen.CloseConfirmed);
    ASSERT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(rec::fieldAt(storedLines()[0], rec::header::kDeletedFlag), "1");
}

}  // namespace
}  // namespace ostrand::member::test
