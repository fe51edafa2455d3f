// The insurer's attachment-sheet screen on the demo installation (household
// form) and its association copy (member form).
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "ScreenWalk.h"
#include "SheetFixture.h"
#include "SurveyRecords.h"
#include "frmAppendSe.h"
#include "grid/GridControl.h"
#include "navigation/frmMenu.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "sheets/AttachmentSheets.h"
#include "testsupport/Files.h"
#include "ui/PrintSeam.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::sheets::test {
namespace {

using testsupport::sj;

// Holds the one screen under test and the steps its cases share: setting the program state the
// screen reads, opening it, and reading its labels and list file.
class InsurerSheetTest : public SheetTest {
  protected:
    // The screen directory outlives a test. One case registers an opener that refers to its own
    // local variable, which is gone by now, so the empty entry replaces it before a later test
    // could call it.
    ~InsurerSheetTest() override {
        screen_.reset();
        ui::registerScreen("frmAppendSe", {});
    }
    // A fresh screen for the form kind, shown and active.
    frmAppendSe& open(const char* kind) {
        // The screen takes its kind and caption from the program state, so both are set before it
        // is constructed. "2" is the household form; another kind gets the member caption.
        ProgramState& s = state();
        s.CurrentChosahyoKbn = kind;
        s.ChosahyoCaption = sj(std::string(kind) == "2" ? u8"世帯票" : u8"組合員票");
        int32_t rtn = 0;
        // The result is not looked at, because InitDisp reads the table again and reports a
        // failure itself.
        tz_TZLH_KnrTblGet(rtn);
        screen_ = std::make_unique<frmAppendSe>();
        screen_->show();
        // A screen whose setup failed closes itself and might never become active, so waiting for
        // it would add a second, misleading failure.
        if (screen_->setUpOk()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        }
        return *screen_;
    }
    // Returns the bytes as stored, so the comparisons cover the character encoding, the padding
    // and the line end.
    std::string listFile(const char* name) {
        return testsupport::readFile(folder("OUT_DATA") / name);
    }
    QString text(const char* label) { return child<QLabel>(*screen_, label)->text(); }

    std::unique_ptr<frmAppendSe> screen_;
};

TEST_F(InsurerSheetTest, OpensFromTheMenuAndPrintsTheHouseholdSheet) {
    // The menu offers the sheet for a submission that has been made, so the date in the settings
    // and the submission itself are both prepared before the menu is built.
    startInsurer({{"VAL_NOHIN_DATE_HOSHLD", "2026/10/15"}});
    makeSubmission(2);
    registerAttachmentSheetScreens();
    nav::frmMenu menu;
    menu.show();
    menu.findChild<QPushButton*>(QStringLiteral("optList1"))->click();
    auto* attach = menu.findChild<QPushButton*>(QStringLiteral("cmdMenu2"));
    ASSERT_TRUE(attach->isEnabled());

    PrintRecorder printed;
    // A failed ASSERT inside the callback leaves only the callback, and a callback that is not run
    // reports nothing; the flag lets the test notice both.
    bool seen = false;
    // The click further down does not return while the modal screen is open. The checks are
    // therefore registered beforehand, and the press on cmdCancel at their end lets the click
    // return.
    onNextModal([&](QWidget* modal) {
        auto* screen = qobject_cast<frmAppendSe*>(modal);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        seen = true;
        EXPECT_TRUE(screen->setUpOk());
        EXPECT_TRUE(screen->windowTitle().startsWith(QStringLiteral("ケルナ　報告システム (Ver.")));
        EXPECT_TRUE(screen->windowTitle().endsWith(u')'));
        EXPECT_EQ(child<QLabel>(*screen, "lblTitle")->text(), QStringLiteral("添付書作成"));
        EXPECT_EQ(child<QLabel>(*screen, "lblListName")->text(), QStringLiteral("世帯票"));
        EXPECT_EQ(child<QLabel>(*screen, "lblItem")->text(),
                  QStringLiteral("令和08年度　東京都　新宿区"));
        EXPECT_EQ(child<QLabel>(*screen, "lblTenpu")->text(),
                  QStringLiteral("ケルナ添付書（世帯調査用）"));
        EXPECT_EQ(screen->ssList(0).text(1, 1), QStringLiteral("13 東京都"));
        EXPECT_EQ(screen->ssList(1).text(1, 1), QStringLiteral("104"));
        EXPECT_EQ(screen->ssList(1).text(2, 1), QStringLiteral("保険者名"));
        EXPECT_EQ(screen->ssList(1).text(3, 1), QStringLiteral("新宿区"));
        const grid::GridControl& line = screen->ssList(2);
        EXPECT_EQ(line.text(1, 0), QStringLiteral("群別"));
        EXPECT_EQ(line.text(2, 0), QStringLiteral("令和08年9月30日\n現在世帯数"));
        EXPECT_EQ(line.text(3, 0), QStringLiteral("被調査世帯数"));
        EXPECT_EQ(line.text(1, 1), QStringLiteral("B"));
        EXPECT_EQ(line.text(3, 1), QStringLiteral("6"));
        EXPECT_EQ(line.activeCol(), 2);
        EXPECT_EQ(focusName(), QStringLiteral("ssList2"));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(editableCells(screen->ssList(i)), std::string(i == 0 ? "0" : "000"));
        // One digit stands for each cell and 1 marks an editable one, so "010" means that only the
        // middle cell, the current count, can be changed.
        EXPECT_EQ(editableCells(line), "010");

        // Typing rather than setText sends the value through the cell's editor, which groups the
        // digits and moves the focus on to the print button.
        typeInto(screen->ssList(2), 2, 1, QStringLiteral("1234"));
        EXPECT_EQ(line.text(2, 1), QStringLiteral("1,234"));
        EXPECT_EQ(focusName(), QStringLiteral("cmdPrint"));
        press(*screen, "cmdPrint");
        press(*screen, "cmdCancel");
    });
    attach->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(boxCount(), 0) << lastMessage();
    // The group takes 1 byte, each count 8, the prefecture 10, the insurer number 3 and the name
    // 30. 新宿区 fills 6 of those 30 bytes, hence the 24 blanks; with the line end the record has 62
    // bytes.
    const std::string expected = "B0000123400000006" + ("13 " + sj(u8"東京都") + " ") + "104" +
                                 sj(u8"新宿区") + std::string(24, ' ') + "\r\n";
    ASSERT_EQ(printed.calls().size(), 1u);
    EXPECT_EQ(printed.calls()[0].kind, PrintKind::HouseholdSheet);
    EXPECT_EQ(printed.calls()[0].listBytes, expected);
    EXPECT_EQ(listFile("LST_TENPU_SE_HF.txt"), expected);
}

// Another copy of the program on the installation changes the household
// submission while this copy's menu is open. First it stores a seventh
// household and makes the submission anew: the sheet opens and counts the
// households the store holds. Then its next save withdraws the submission
// (the date "―" in the settings file, the file gone): the menu, which still
// offers the sheet, opens none, shows the withdrawal and tells that the
// file is not there.
TEST_F(InsurerSheetTest, TheSheetFollowsAnotherCopysSubmissionAndItsWithdrawal) {
    startInsurer({{"VAL_NOHIN_DATE_HOSHLD", "2026/10/15"}});
    makeSubmission(2);
    registerAttachmentSheetScreens();
    nav::frmMenu menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    press(menu, "optList1");
    auto* attach = child<QPushButton>(menu, "cmdMenu2");
    ASSERT_TRUE(attach->isEnabled());
    EXPECT_EQ(child<QLabel>(menu, "lblMakeDate1")->text(), QStringLiteral("2026/10/15"));

    const std::filesystem::path store = folder("DATA") / "TZ_R08_CYOSA_SE.txt";
    std::string stored = testsupport::readFile(store);
    // Copies the last record. The search starts at size - 3 to pass over the line end that closes
    // the file: in "aa\r\nbb\r\n", 8 bytes long, it starts at 5, finds the line end at 2, and the
    // copy begins at 4 with "bb".
    std::string seventh = stored.substr(stored.rfind("\r\n", stored.size() - 3) + 2);
    // The new number has to be as wide as the field; a shorter or longer one would shift the
    // fields behind it.
    seventh.replace(rec::header::kNumberingNo.offset, rec::header::kNumberingNo.width,
                    "0000000007");
    testsupport::writeFile(store, stored + seventh);
    makeSubmission(2);
    // The date goes into the settings file and not into the open menu, so the label checked below
    // can change only if the menu reads the file again.
    setIni({{"VAL_NOHIN_DATE_HOSHLD", "2026/10/20"}});

    // Taken inside the callback, because the screen is closed by the time the click returns.
    QString counted;
    onNextModal([&](QWidget* modal) {
        auto* screen = qobject_cast<frmAppendSe*>(modal);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        counted = screen->ssList(2).text(3, 1);
        press(*screen, "cmdCancel");
    });
    QTest::mouseClick(attach, Qt::LeftButton);
    EXPECT_EQ(counted, QStringLiteral("7"));
    EXPECT_EQ(boxCount(), 0) << lastMessage();
    EXPECT_EQ(child<QLabel>(menu, "lblMakeDate1")->text(), QStringLiteral("2026/10/20"));

    const std::filesystem::path submission = folder("OUT_DATA") / "TZ_R08_13104_SE.txt";
    // remove returns false for a missing file, so this also proves that the submission was there
    // to be withdrawn.
    ASSERT_TRUE(std::filesystem::remove(submission));
    setIni({{"VAL_NOHIN_DATE_HOSHLD", "―"}});
    bool opened = false;
    // Stands in for the real screen: an unwanted opening sets the flag instead of holding the test
    // in a modal loop.
    ui::registerScreen("frmAppendSe", [&](QWidget*) { opened = true; });
    QTest::mouseClick(attach, Qt::LeftButton);
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(lastMessage(), "提出用調査票ﾌｧｲﾙが存在しません。 " + submission.string());
    EXPECT_EQ(child<QLabel>(menu, "lblMakeDate1")->text(), QStringLiteral("―"));
    EXPECT_FALSE(attach->isEnabled());
    // Withdrawing the submission takes away no stored form, so the two counts still add up to the
    // 6 households and the seventh added above.
    EXPECT_EQ(child<QLabel>(menu, "lblCnt2")->text().toInt() +
                  child<QLabel>(menu, "lblCnt3")->text().toInt(),
              7);
}

// Group C with no entry and 5 surveyed gives C, 00000000 and 00000005. The association's name has
// 13 characters, 26 bytes, so 4 blanks fill its 30-byte field.
TEST_F(InsurerSheetTest, PrintsTheMemberSheetOfTheAssociation) {
    startAssociation({{"VAL_NOHIN_DATE_ASSOC", "2026/10/15"}});
    frmAppendSe& screen = open("3");
    EXPECT_EQ(text("lblTenpu"), QStringLiteral("ケルナ添付書（組合員調査用）"));
    EXPECT_EQ(screen.ssList(2).text(2, 0), QStringLiteral("令和08年9月30日\n現在組合員数"));
    EXPECT_EQ(screen.ssList(2).text(3, 0), QStringLiteral("被調査組合員数"));
    EXPECT_EQ(screen.ssList(2).text(1, 1), QStringLiteral("C"));
    EXPECT_EQ(screen.ssList(2).text(3, 1), QStringLiteral("5"));
    PrintRecorder printed;
    press(screen, "cmdPrint");
    ASSERT_EQ(printed.calls().size(), 1u);
    EXPECT_EQ(printed.calls()[0].kind, PrintKind::MemberSheet);
    EXPECT_EQ(printed.calls()[0].window, &screen);
    // An empty entry is written as zeros; the name keeps 15 characters.
    EXPECT_EQ(printed.calls()[0].listBytes, "C0000000000000005" + ("13 " + sj(u8"東京都") + " ") +
                                                "301" + sj(u8"東京都医師国民健康保険組合") +
                                                "    \r\n");
    // The member form has a list file of its own, apart from the household form's
    // LST_TENPU_SE_HF.txt.
    EXPECT_EQ(listFile("LST_TENPU_KI_HF.txt"), printed.calls()[0].listBytes);
}

// The insurer's name has 17 characters and 15 fit into 30 bytes. The prefecture field has 10
// bytes: "14 " and 神奈川県 would need 11, and a plain cut would split the last character, so three
// characters and a blank remain. The screen itself still shows the full name.
TEST_F(InsurerSheetTest, LongNamesAreCutOnACharacterBoundary) {
    startInsurer({{"VAL_TODOUFUKEN_NO", "14"},
                  {"VAL_TODOUFUKEN_NAME", "神奈川県"},
                  {"VAL_HOKENSYA_NAME", "あいうえおかきくけこさしすせそたち"}});
    frmAppendSe& screen = open("2");
    EXPECT_EQ(screen.ssList(1).text(3, 1), QStringLiteral("あいうえおかきくけこさしすせそたち"));
    // Eight digits fill the count field completely, with no leading zero to hide a wrong width.
    typeInto(screen.ssList(2), 2, 1, QStringLiteral("12345678"));
    PrintRecorder printed;
    press(screen, "cmdPrint");
    ASSERT_EQ(printed.calls().size(), 1u);
    EXPECT_EQ(printed.calls()[0].listBytes, "B1234567800000006" + ("14 " + sj(u8"神奈川") + " ") +
                                                "104" + sj(u8"あいうえおかきくけこさしすせそ") +
                                                "\r\n");
}

TEST_F(InsurerSheetTest, KeysLeaveTheEntryCellForThePrintOrTheReturnButton) {
    startInsurer();
    frmAppendSe& screen = open("2");
    // Shift with Return still goes forward, unlike Shift with Tab, which Qt delivers as
    // Key_Backtab.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, "cmdPrint"},
                 {Qt::Key_Return, Qt::NoModifier, "cmdPrint"},
                 {Qt::Key_Return, Qt::ShiftModifier, "cmdPrint"},
                 {Qt::Key_Backtab, Qt::ShiftModifier, "cmdCancel"}};
    for (const auto& c : cases) {
        // Each pass leaves the cursor in column 1, so the grid has to take the focus anew to put
        // it back on the entry cell; the assertion after this relies on that.
        screen.ssList(2).view()->setFocus();
        ASSERT_EQ(screen.ssList(2).activeCol(), 2);
        key(c.key, c.modifiers);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus)) << c.key;
        EXPECT_EQ(screen.ssList(2).activeCol(), 1);
    }
}

TEST_F(InsurerSheetTest, AGroupNameOfAnotherFormIsRefusedBeforeWriting) {
    startInsurer({{"VAL_HIHOKENSYA_KIBO", "7"}});
    frmAppendSe& screen = open("2");
    // No long name of code 7: the code itself is shown and one byte does.
    EXPECT_EQ(screen.ssList(2).text(1, 1), QStringLiteral("7"));
    // Puts a name of three bytes in the cell while the settings keep code 7, which is why the
    // message names 7 and not the text shown.
    screen.ssList(2).setText(1, 1, QStringLiteral("B群"));
    PrintRecorder printed;
    press(screen, "cmdPrint");
    EXPECT_EQ(lastMessage(),
              "群別処理でシステムエラーが発生しました。（hihokensya_kibo CODE = 7）"
              "システム担当者へ連絡して下さい。");
    EXPECT_TRUE(printed.calls().empty());
    EXPECT_FALSE(std::filesystem::exists(folder("OUT_DATA") / "LST_TENPU_SE_HF.txt"));
    // A refusal must release the screen as a finished print does, or the user could neither
    // correct the group nor leave.
    EXPECT_FALSE(screen.busy());
    EXPECT_TRUE(child<QPushButton>(screen, "cmdPrint")->isEnabled());
}

TEST_F(InsurerSheetTest, AFailedWriteNamesTheFileAndPrintsNothing) {
    startInsurer();
    frmAppendSe& screen = open("2");
    const std::filesystem::path path = folder("OUT_DATA") / "LST_TENPU_SE_HF.txt";
    // The earlier content shows after each failure whether the list file was touched.
    testsupport::writeFile(path, "old\r\n");
    PrintRecorder printed;
    const struct {
        platform::fault::Op op;
        const char* texts;
    } cases[] = {
        {platform::fault::Op::Open, "添付書（世帯調査用）リストOPENに失敗しました。（vn_FileOpen"},
        {platform::fault::Op::Write,
         "添付書（世帯調査用）リストCLOSEに失敗しました。（vn_FileClose"}};
    // Each fault hits the first operation of its kind and is withdrawn before the checks. A failed
    // write is reported as a failed close, so the two cases expect different messages; rfind with
    // position 0 tests for a prefix.
    for (const auto& c : cases) {
        platform::fault::failNth(c.op, 1);
        press(screen, "cmdPrint");
        platform::fault::reset();
        EXPECT_EQ(lastMessage().rfind(c.texts, 0), 0u) << lastMessage();
        EXPECT_NE(lastMessage().find("FILE = "), std::string::npos);
        EXPECT_NE(lastMessage().find("LST_TENPU_SE_HF.txt）"), std::string::npos);
        EXPECT_EQ(testsupport::readFile(path), "old\r\n");
    }
    // A read-only list file is not replaced.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    press(screen, "cmdPrint");
    EXPECT_EQ(lastMessage().rfind("添付書（世帯調査用）リストOPENに失敗しました。", 0), 0u);
    EXPECT_TRUE(printed.calls().empty());
}

TEST_F(InsurerSheetTest, ClosingIsRefusedWhilePrinting) {
    startInsurer();
    frmAppendSe& screen = open("2");
    bool refused = false;
    // The handler runs in the middle of the print, the one moment at which the busy state can be
    // observed. Closing is tried through the window and through Esc.
    setPrintReportHandler([&](PrintKind, QWidget* window) {
        EXPECT_TRUE(screen.busy());
        EXPECT_FALSE(child<QGroupBox>(screen, "fraTenpu")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(screen, "cmdCancel")->isEnabled());
        window->close();
        key(Qt::Key_Escape);
        refused = window->isVisible();
        return true;
    });
    press(screen, "cmdPrint");
    // The handler refers to locals of this test and must not stay registered after it.
    setPrintReportHandler({});
    EXPECT_TRUE(refused);
    EXPECT_FALSE(screen.busy());
    EXPECT_TRUE(child<QPushButton>(screen, "cmdCancel")->isEnabled());
    screen.close();
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(InsurerSheetTest, AnEmptyManagementTableIsOneSystemErrorAndCloses) {
    startInsurer();
    // With both store files gone the management table has no row for DispData to show, and its
    // error becomes the one message expected here.
    std::filesystem::remove(folder("DATA") / "TZ_R08_CYOSA_SE.txt");
    std::filesystem::remove(folder("DATA") / "TZ_R08_CYOSA_HS.txt");
    frmAppendSe& screen = open("2");
    EXPECT_FALSE(screen.setUpOk());
    ASSERT_EQ(boxCount(), 1);
    EXPECT_NE(lastMessage().find("frmAppendSe.DispData"), std::string::npos) << lastMessage();
    // The screen closes by itself through the event loop, so the test has to wait and cannot check
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
}

// Both forms must give the same walk: the prefecture and insurer grids are no stops, because they
// hold nothing to enter. Each pass starts its own installation before opening the screen.
TEST_F(InsurerSheetTest, WalkedByTabAndByAnnouncedNames) {
    const struct {
        const char* kind;
        QStringList order;
    } cases[] = {{"2", {"ssList2", "cmdPrint", "cmdCancel"}},
                 {"3", {"ssList2", "cmdPrint", "cmdCancel"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (std::string(c.kind) == "3")
            startAssociation();
        else
            startInsurer();
        frmAppendSe& screen = open(c.kind);
        EXPECT_TRUE(ostrand::test::announcesEveryControl(screen, QStringLiteral("添付書作成")));
        EXPECT_TRUE(ostrand::test::walksInOrder(screen, c.order));
    }
}

}  // namespace
}  // namespace ostrand::sheets::test
