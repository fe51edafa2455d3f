// Register, delete and back end to end through the real data store on the
// demo installation: the stored line byte for byte, the submission reset,
// and the screen kept open with its entries whenever nothing was written.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include "InsurerScreenFixture.h"
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/InsurerCellMap.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "testsupport/Files.h"

namespace ostrand::insurer::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class InsurerStoreTest : public InsurerScreenTest {
  protected:
    void SetUp() override {
        startOnDemo();
        answer(msgbox::AnswerYes);
    }
    void TearDown() override {
        unsetenv("TZSYS_FAULT");
        msgbox::setPresenter({});
        msgbox::setHeadless(true);
    }
    // Every question gets this answer; the boxes go to the journal.
    void answer(int32_t yesOrNo) {
        msgbox::setHeadless(false);
        msgbox::setPresenter([yesOrNo](const msgbox::Box& box) {
            return (box.style & msgbox::YesNo) == msgbox::YesNo ? yesOrNo : msgbox::AnswerOk;
        });
    }
    std::vector<std::string> storedLines() const {
        std::ifstream in(storePath(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // A new form with I01 3 and T01 4, registered.
    // (Register is usable after the first check run.)
    std::string registerNewForm() {
        frmHokenshaHyo& screen = open(WorkMode::New);
        EXPECT_TRUE(screen.ssHokensha(1).commitUserText(2, 1, u("3")));
        EXPECT_TRUE(screen.ssHokensha(1).commitUserText(3, 1, u("4")));
        press("cmdChk");
        press("cmdSave");
        EXPECT_FALSE(screen.isVisible()) << lastMessage();
        return currentInsurerLine();
    }
};

TEST_F(InsurerStoreTest, RegisterAddsTheFormAsOnTheGridsAndCloses) {
    const std::string stored = registerNewForm();
    ASSERT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(storedLines()[0], stored);
    EXPECT_EQ(stored.substr(4, 10), "0000000001");
    EXPECT_EQ(std::string(rec::fieldAt(stored, rec::insurer::kCount(1).shifted(50))), "      7");
    EXPECT_EQ(std::string(rec::fieldAt(stored, rec::insurer::iCount(16).shifted(50))), "      3");
    // A second new form takes the next number.
    registerNewForm();
    ASSERT_EQ(storedLines().size(), 2u);
    EXPECT_EQ(storedLines()[1].substr(4, 10), "0000000002");
}

TEST_F(InsurerStoreTest, AFormWhoseErrorListCannotBeFilledIsNotStored) {
    registerNewForm();
    const std::vector<std::string> stored = storedLines();
    // After a completed check run the screen offers to store; the run made
    // for the write then cannot fill its list, so its check status is unset.
    struct Case {
        WorkMode mode;
        const char* button;
        const char* question;
    };
    const Case cases[] = {
        {WorkMode::New, "cmdSave", "B0090:登録//"},
        {WorkMode::New, "cmdCancel", "B0110:変更箇所/｢登録｣処理/"},
        {WorkMode::Modify, "cmdSave", "B0090:登録//"},
        {WorkMode::Modify, "cmdCancel", "B0110:変更箇所/｢登録｣処理/"},
    };
    using Screen = entry::test::ListFillFails<frmHokenshaHyo>;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.button);
        if (c.mode == WorkMode::Modify) setCurrentInsurer(stored[0]);
        Screen& screen = openScreen<Screen>(c.mode);
        EXPECT_TRUE(screen.ssHokensha(1).commitUserText(2, 1, u("5")));
        press("cmdChk");
        screen.fillFails = true;
        msgbox::clearJournal();
        press(c.button);
        EXPECT_EQ(boxes(), std::vector<std::string>{c.question});
        EXPECT_EQ(storedLines(), stored);
        EXPECT_TRUE(screen.isVisible());
    }
}

TEST_F(InsurerStoreTest, RegisterAnsweredNoDoesNothingNotEvenACheck) {
    frmHokenshaHyo& screen = open(WorkMode::New);
    answer(msgbox::AnswerNo);
    press("cmdChk");
    press("cmdSave");
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(state().HistorySeq, 0);
    EXPECT_FALSE(std::filesystem::exists(storePath()));
}

// いいえ to the register question, typed in the box, leaves the keyboard on
// 登　録 once the stored form has it back: the next keys change no cell.
TEST_F(InsurerStoreTest, KeysAfterRegisterAnsweredNoChangeNoCell) {
    registerNewForm();
    frmHokenshaHyo& screen = open(WorkMode::Modify, storedLines()[0]);
    ASSERT_TRUE(entry::test::activated(screen));
    entry::test::typeIntoCell(screen.ssHokensha(2), 4, 1, u("42"));
    press("cmdChk");
    ASSERT_TRUE(screen.SetData());
    const std::string shown = currentInsurerLine();
    EXPECT_EQ(pressAndAnswerBox("cmdSave", Qt::Key_N), std::vector<std::string>{"B0090:登録//"});
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>("cmdSave"));
    for (const Qt::Key key : {Qt::Key_6, Qt::Key_Return}) EXPECT_TRUE(entry::test::typeKey(key));
    ASSERT_TRUE(screen.SetData());
    EXPECT_EQ(currentInsurerLine(), shown);
}

TEST_F(InsurerStoreTest, BackInModifyModeAsksAndWritesOnlyOnYes) {
    const std::string stored = registerNewForm();
    ASSERT_EQ(storedLines().size(), 1u);
    for (int32_t reply : {msgbox::AnswerNo, msgbox::AnswerYes}) {
        SCOPED_TRACE(reply);
        answer(reply);
        frmHokenshaHyo& screen = open(WorkMode::Modify, storedLines()[0]);
        ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
        screen.ssHokensha(2).setText(4, 1, u("42"));  // H07 only
        msgbox::clearJournal();
        press("cmdCancel");
        EXPECT_EQ(lastMessage(), "B0110:変更箇所/｢登録｣処理/");
        EXPECT_FALSE(screen.isVisible());
        const std::string now = storedLines()[0];
        EXPECT_EQ(std::string(rec::fieldAt(now, rec::insurer::kH07.shifted(50))),
                  reply == msgbox::AnswerYes ? "          42" : "            ");
    }
    // Unchanged, back closes without a question.
    frmHokenshaHyo& screen = open(WorkMode::Modify, storedLines()[0]);
    msgbox::clearJournal();
    press("cmdCancel");
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(msgbox::journal().empty()) << lastMessage();
    EXPECT_EQ(storedLines().size(), 1u);
    EXPECT_EQ(storedLines()[0].substr(0, 4), stored.substr(0, 4));
}

// A close whose store stopped after はい leaves the typing in the first
// income cell as it was, the cursor after it, in a stored form or a new one.
TEST_F(InsurerStoreTest, TypingGoesOnAfterAStoppedClose) {
    const std::string stored = registerNewForm();
    for (const WorkMode mode : {WorkMode::Modify, WorkMode::New}) {
        SCOPED_TRACE(mode);
        expectTypingGoesOnAfterAStoppedClose(
            [&]() -> frmHokenshaHyo& { return open(mode, stored); },
            [](frmHokenshaHyo& screen) -> grid::GridControl& {
                return screen.ssHokensha(kIncomeGrid);
            },
            1, 1, "137");
    }
}

TEST_F(InsurerStoreTest, DeleteMarksTheFormDeletedAndBackInModesThreeAndFourNeverWrites) {
    registerNewForm();
    ASSERT_EQ(storedLines().size(), 1u);
    const std::string before = storedLines()[0];
    for (WorkMode mode : {WorkMode::Delete, WorkMode::Inquiry}) {
        frmHokenshaHyo& screen = open(mode, before);
        press("cmdCancel");
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(storedLines()[0], before);
    }
    frmHokenshaHyo& screen = open(WorkMode::Delete, before);
    press("cmdDel");
    EXPECT_FALSE(screen.isVisible()) << lastMessage();
    EXPECT_EQ(storedLines()[0][rec::header::kDeletedFlag.offset], '1');
}

TEST_F(InsurerStoreTest, NoWriteKeepsTheScreenOpenWithItsEntries) {
    registerNewForm();
    ASSERT_EQ(storedLines().size(), 1u);
    const std::string before = storedLines()[0];
    struct Case {
        const char* what;
        WorkMode mode;
        const char* button;
        const char* fault;  // TZSYS_FAULT of the store's write
        const char* typed;  // into I02
        const char* message;
    };
    const Case cases[] = {
        {"register, write failed", WorkMode::Modify, "cmdSave", "write:1", "55", "B0081:"},
        {"back, rename failed", WorkMode::Modify, "cmdCancel", "rename:1", "55", "B0010:"},
        {"delete, write failed", WorkMode::Delete, "cmdDel", "write:1", nullptr, "B0081:"},
        // No completed check run: nothing is written. Leaving asks about
        // the grids it could not take; Yes cannot store them and stays.
        {"register, value too wide", WorkMode::Modify, "cmdSave", "", "12345678", "B0100:"},
        {"back, value too wide", WorkMode::Modify, "cmdCancel", "", "12345678", "B0110:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmHokenshaHyo& screen = open(c.mode, before);
        // A second check run makes register usable in modify mode.
        if (c.mode == WorkMode::Modify) {
            ASSERT_TRUE(screen.cmdChk_Click().checked);
        }
        if (c.typed) screen.ssHokensha(1).setText(2, 2, u(c.typed));
        setenv("TZSYS_FAULT", c.fault, 1);
        msgbox::clearJournal();
        press(c.button);
        unsetenv("TZSYS_FAULT");
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(lastMessage().substr(0, 6), c.message);
        if (c.typed && std::string_view(c.typed).size() > 7) {
            const auto& boxes = msgbox::journal();
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const msgbox::Box& box) {
                return box.text.starts_with("B0100:I02");
            }));
        }
        EXPECT_EQ(storedLines()[0], before);
        if (c.typed) {
            EXPECT_EQ(screen.ssHokensha(1).text(2, 2), u(c.typed));
        }
        closeScreen();
    }
}

TEST_F(InsurerStoreTest, AWriteWithdrawsTheSubmission) {
    struct Case {
        const char* what;
        bool present;
        bool readOnly;
        bool withdrawn;  // the date becomes "―" in memory and in the configuration
    };
    const Case cases[] = {{"deleted now", true, false, true},
                          {"already missing", false, false, true},
                          {"read-only, kept", true, true, false}};
    ProgramState& s = state();
    const std::string file = submissionFilePath("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (c.present) {
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            testsupport::writeFile(file, "x");
            if (c.readOnly) {
                ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
            }
        }
        // Recorded as the submission run records it: in the configuration
        // file, which the withdrawal goes by, and in memory.
        const std::string date = "20261201";
        s.CurrentNohinDate = date;
        s.CurrentNohinFile = file;
        s.Settings.set("VAL_NOHIN_DATE_INSUR", date);
        ASSERT_TRUE(vn_WriteIni(s.IniFilePath, "VAL", "VAL_NOHIN_DATE_INSUR", date));
        msgbox::clearJournal();
        registerNewForm();
        EXPECT_EQ(std::filesystem::exists(file), c.readOnly);
        std::string kept;
        vn_GetIni(s.IniFilePath, "VAL", "VAL_NOHIN_DATE_INSUR", kept);
        EXPECT_EQ(s.CurrentNohinDate, c.withdrawn ? noSubmissionDate() : date);
        if (c.withdrawn) {
            EXPECT_EQ(kept, noSubmissionDate());
        } else {
            EXPECT_NE(lastMessage().find("B0080:"), std::string::npos);
            EXPECT_NE(lastMessage().find(file), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace ostrand::insurer::test
