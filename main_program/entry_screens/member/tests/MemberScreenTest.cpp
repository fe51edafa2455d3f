// The member screen's frame: the opening in each work mode, the way in from
// the menu, the grids' lists and locks, and the buttons.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "KumiControls.h"
#include "MemberScreenFixture.h"
#include "ScreenshotSession.h"
#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "navigation/frmMenu.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST_F(MemberScreenTest, TheMenuOpensANewFormThroughTheWorkCategoryDialog) {
    startOnDemo();
    state().Settings.set("VAL_ASSOC_TAISYO", "2");  // the member form is surveyed
    registerMemberScreens();
    nav::frmMenu menu;
    menu.show();
    menu.findChild<QPushButton*>("optList2")->click();
    bool opened = false;
    std::string count;
    ostrand::test::onModal("frmSagyoKbn",
                           [](QWidget* dialog) { ostrand::test::click(dialog, "cmdSagyo0"); });
    ostrand::test::onModal("frmKumiHyo", [&](QWidget* screen) {
        opened = true;
        auto* kumi = static_cast<frmKumiHyo*>(screen);
        count = member::currentMember().body.substr(rec::member::kPersonCount.offset, 2);
        kumi->reject();
        ostrand::test::onModal("frmSagyoKbn",
                               [](QWidget* dialog) { ostrand::test::click(dialog, "cmdCancel"); });
    });
    menu.findChild<QPushButton*>("cmdMenu0")->click();
    EXPECT_TRUE(opened) << lastMessage();
    EXPECT_EQ(count, std::string("\0 ", 2));
}

TEST_F(MemberScreenTest, EachWorkModeOpensWithItsButtonsAndGrids) {
    startOnDemo();
    struct Case {
        WorkMode mode;
        const char* sagyo;
        // Visible, then enabled, of: cmdSave cmdChk cmdDel cmdPage0 cmdPage1.
        const char* visible;
        const char* enabled;
        bool readOnly;
    };
    const Case cases[] = {
        {WorkMode::New, "新　規", "11000", "01001", false},
        {WorkMode::Modify, "修　正", "11011", "01001", false},
        {WorkMode::Delete, "削　除", "00111", "00101", true},
        {WorkMode::Inquiry, "照　会", "00011", "00101", true},
    };
    const char* buttons[] = {"cmdSave", "cmdChk", "cmdDel", "cmdPage0", "cmdPage1"};
    const std::string stored = sampleMembers("ki_clean.txt").front();
    state().SelectedKeyPos = 1;
    state().SelectedKeyCount = 2;
    for (const Case& c : cases) {
        readIntoMemory(stored);
        frmKumiHyo& screen = open(c.mode);
        ASSERT_TRUE(screen.firstDisplayOk()) << c.mode << " " << lastMessage();
        EXPECT_EQ(find<QLabel>("lblItem")->text(), u("【令和08年度　東京都　新宿区】"));
        EXPECT_EQ(find<QLabel>("lblList")->text(), u("組合員票"));
        EXPECT_EQ(find<QLabel>("lblSagyouKbn")->text(), u(c.sagyo));
        EXPECT_EQ(screen.ssTitle(1).text(1, 0), u("令和8年度 保険料賦課状況(基礎賦課額)"));
        EXPECT_EQ(screen.ssTitle(4).text(1, 0), u("令和8年度 保険料賦課状況(後期高齢者賦課額)"));
        std::string visible, enabled;
        for (const char* b : buttons) {
            visible += find<QPushButton>(b)->isVisibleTo(&screen) ? '1' : '0';
            enabled += find<QPushButton>(b)->isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(visible, c.visible) << c.mode;
        EXPECT_EQ(enabled, c.enabled) << c.mode;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.ssKumi(i).isReadOnly(), c.readOnly) << c.mode;
        EXPECT_FALSE(find<QWidget>("fraErr")->isHidden());
        if (c.mode == WorkMode::New) {
            EXPECT_EQ(screen.ssKumi(0).text(1, 1), u("13"));
            EXPECT_EQ(screen.ssKumi(0).text(2, 1), u("104"));
            EXPECT_EQ(screen.ssKumi(0).text(3, 1), u("2"));
            EXPECT_EQ(find<QLabel>("lblErrKbn")->text(), QString());
        } else {
            EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000001"));
            EXPECT_EQ(find<QLabel>("lblPage")->text(), u("1/2"));
            EXPECT_EQ(screen.ssKumi(0).text(4, 1), u("00012"));
            EXPECT_FALSE(find<QLabel>("lblErrCnt0")->text().isEmpty()) << c.mode;
        }
    }
}

TEST_F(MemberScreenTest, AFailedOpeningShowsOnlyItsOwnMessagesAndCloses) {
    const std::string b0080 =
        "調査票画面表示に失敗しました。（frmKumiHyo.form_Load フォーム初期処理）";
    const std::string noRelationships =
        "組合員との続柄処理でシステムエラーが発生しました。（vn_BNT_TxtCodeInfoChg "
        "）システム担当者へ連絡して下さい。";
    struct Case {
        const char* what;
        WorkMode mode;
        bool relationshipsMissing;  // the code table lacks the relationships
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"print mode", WorkMode::Print, false, {b0080}},
        {"a code kind missing, new", WorkMode::New, true, {noRelationships, b0080}},
        {"a code kind missing, modify", WorkMode::Modify, true, {noRelationships, b0080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOnDemo();
        if (c.relationshipsMissing)
            for (CodeInfoRow& row : state().CodeInfoTable.rows) {
                const std::size_t at = std::string_view(row.data(), row.size()).find("k_zoku_kbn");
                if (at != std::string_view::npos) row[at] = 'x';
            }
        const std::string stored = storeBytes();
        readIntoMemory(sampleMembers("ki_clean.txt").front());
        // The opener's exec() returns: the screen closed by itself.
        frmKumiHyo& screen = openModally(c.mode);
        EXPECT_FALSE(screen.firstDisplayOk());
        EXPECT_TRUE(screen.isHidden());
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(storeBytes(), stored);
    }
}

TEST_F(MemberScreenTest, ListsPerRowAndTheOutOfRangeItemOutsideNewMode) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::New, WorkMode::Modify, WorkMode::Delete, WorkMode::Inquiry}) {
        readIntoMemory(sampleMembers("ki_clean.txt").front());
        frmKumiHyo& screen = open(mode);
        const grid::GridControl& table = screen.ssKumi(5);
        const QString outOfRange = u("9(範囲外)");
        // The member's relationship offers code "0" only, the entries lack it.
        EXPECT_TRUE(table.comboItem(3, 1, 0).startsWith(u("0")));
        EXPECT_EQ(table.comboCount(3, 1), mode == WorkMode::New ? 1 : 2);
        EXPECT_FALSE(table.comboItem(3, 2, 0).startsWith(u("0")));
        // The entries' eras lack the calendar's first two.
        EXPECT_EQ(table.comboCount(5, 1) - table.comboCount(5, 13), 2);
        for (int col : {3, 4, 5}) {
            const int last = table.comboCount(col, 13) - 1;
            EXPECT_EQ(table.comboItem(col, 13, last) == outOfRange, mode != WorkMode::New)
                << mode << col;
        }
        const int last = table.comboCount(9, 1) - 1;
        EXPECT_EQ(table.comboItem(9, 1, last) == u("0(範囲外)"), mode != WorkMode::New) << mode;
    }
}

TEST_F(MemberScreenTest, RowsOpenDownToTheOneAfterTheLastEntered) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    grid::GridControl& table = screen.ssKumi(5);
    const auto open = [&table] {
        std::string rows;
        for (int row = 1; row <= 13; ++row) rows += table.isLocked(3, row) ? '0' : '1';
        return rows;
    };
    EXPECT_EQ(open(), "1000000000000");
    table.setComboIndex(3, 1, 0);
    screen.ChkInput(5);
    EXPECT_EQ(open(), "1100000000000");
    table.setComboIndex(4, 2, 0);
    screen.ChkInput(5);
    EXPECT_EQ(open(), "1110000000000");
    // An age alone opens nothing; blanks count as empty.
    table.setText(8, 3, u("45"));
    table.setText(6, 4, u("  "));
    screen.ChkInput(5);
    EXPECT_EQ(open(), "1110000000000");
    table.setComboIndex(4, 13, 0);
    screen.ChkInput(5);
    EXPECT_EQ(open(), "1111111111111");
}

// An amount being typed into a cell of the member form goes on into the same cell
// when the form's window moves between a desk monitor and a laptop's screen.
TEST_F(MemberScreenTest, TypingInACellGoesOnThroughAScreenChange) {
    expectTypingGoesOnThroughScreenChanges(
        [&]() -> frmKumiHyo& {
            startOnDemo();
            return open(WorkMode::New);
        },
        [](frmKumiHyo& screen) -> grid::GridControl& { return screen.ssKumi(1); }, 1, 1);
}

}  // namespace
}  // namespace ostrand::member::test

namespace ostrand::member::test {
namespace {

TEST_F(MemberScreenTest, APrefectureOpensAPickedInsurersFormForInquiry) {
    startOnDemo(true);
    std::string line = sampleMembers("ki_clean.txt").front();
    line.replace(rec::header::kSize + rec::member::kK02.offset, 3, "101");
    readIntoMemory(line);
    frmKumiHyo& screen = open(WorkMode::Inquiry);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    EXPECT_EQ(find<QLabel>("lblItem")->text(),
              QString::fromUtf8("【令和08年度　東京都　千代田区】"));
    EXPECT_EQ(find<QLabel>("lblAssoc")->text(), QString::fromUtf8("千代田区"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(screen.ssKumi(i).isReadOnly());
    EXPECT_FALSE(find<QPushButton>("cmdSave")->isVisibleTo(&screen));
}

// Tab and Shift+Tab in each work mode on a member form with findings: the
// entry grids where they take input, the check button and the buttons right
// of it, the buttons left of it from the left, the error list, "戻る" and
// last "全部選択", passing over what the mode and the screen's state hide or
// disable. The grids' keys send Tab on the household table's last input
// cell to the check button and Shift+Tab on the first grid's first cell to
// "全部選択", or "戻る" while it is out of use.
TEST_F(MemberScreenTest, TabWalksEachWorkModeInItsWrittenOrder) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"ssKumi0", "ssKumi1", "ssKumi2", "ssKumi3", "ssKumi4", "ssKumi5", "cmdChk", "cmdPrint",
          "cmdList", "ssErrLst", "cmdCancel"}},
        {WorkMode::Modify,
         {},
         {"ssKumi0", "ssKumi1", "ssKumi2", "ssKumi3", "ssKumi4", "ssKumi5", "cmdChk", "cmdPage0",
          "cmdPage1", "cmdPrint", "cmdList", "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Modify,
         {"cmdChk"},
         {"ssKumi0", "ssKumi1", "ssKumi2", "ssKumi3", "ssKumi4", "ssKumi5", "cmdChk", "cmdSave",
          "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory0", "cmdList", "ssErrLst", "cmdCancel",
          "cmdErrALL"}},
        {WorkMode::Modify,
         {"cmdChk", "cmdHistory0"},
         {"ssKumi0", "ssKumi1", "ssKumi2", "ssKumi3", "ssKumi4", "ssKumi5", "cmdChk", "cmdSave",
          "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory1", "cmdList", "ssErrLst", "cmdCancel",
          "cmdErrALL"}},
        {WorkMode::Delete,
         {},
         {"cmdDel", "cmdPage1", "cmdPrint", "cmdList", "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Inquiry,
         {},
         {"cmdPage0", "cmdPage1", "cmdPrint", "cmdList", "ssErrLst", "cmdCancel", "cmdErrALL"}},
    };
    expectTabWalks(walks, [&](WorkMode mode) -> frmKumiHyo& {
        startOnDemo();
        // The second of three listed forms, a member form with findings.
        readIntoMemory(sampleMembers("ki_findings.txt").front());
        listAsSecondOfThree(&rec::KnrTblRec::memberForm);
        return open(mode);
    });
}

// The walk the form is built with stays as the window goes to a laptop's
// screen, where the form scrolls, and back, again and again: Tab from
// "★エラーチェック★" on to the buttons right of it, those left of it from the
// left, the error list, "戻る" and "全部選択", and round through the grids;
// Shift+Tab from it back into the household table.
TEST_F(MemberScreenTest, TheTabWalkStaysThroughScreenChanges) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"cmdChk", "cmdPrint", "cmdList", "ssErrLst", "cmdCancel", "ssKumi0", "ssKumi1", "ssKumi2",
          "ssKumi3", "ssKumi4", "ssKumi5"}},
        {WorkMode::Modify,
         {"cmdChk"},
         {"cmdChk", "cmdSave", "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory0", "cmdList",
          "ssErrLst", "cmdCancel", "cmdErrALL", "ssKumi0", "ssKumi1", "ssKumi2", "ssKumi3",
          "ssKumi4", "ssKumi5"}},
    };
    expectTabWalks(
        walks,
        [&](WorkMode mode) -> frmKumiHyo& {
            startOnDemo();
            readIntoMemory(sampleMembers("ki_findings.txt").front());
            listAsSecondOfThree(&rec::KnrTblRec::memberForm);
            return open(mode);
        },
        3);
}

// The last cell of the fourth premium block, whose Return goes on into the
// household table, keeps its keys through the window's trips to a laptop's
// screen and back: come back to from the table by Shift+Tab, or clicked
// again and carried through a trip.
TEST_F(MemberScreenTest, TheLastCellOfTheLastBlockKeepsItsKeysThroughScreenChanges) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    entry::test::expectLastCellKeepsItsKeys(screen, screen.ssKumi(4), 3, 1);
}

// The same cell, typed into on a laptop's screen, left by Return to the
// household table and clicked again, keeps its keys as the window goes on
// to an old 4:3 monitor's screen, again and again in trips from the desk.
TEST_F(MemberScreenTest, TheLastCellOfTheLastBlockKeepsItsKeysOnToASmallScreen) {
    startOnDemo();
    frmKumiHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    entry::test::expectLastCellKeepsItsKeysOnTheSmallScreen(screen, screen.ssKumi(4), 3, 1,
                                                            QStringLiteral("ssKumi5"), 8);
}

TEST_F(MemberScreenTest, EveryWorkModeIsAnnouncedByItsNames) {
    expectEveryModeAnnounced([&](WorkMode mode) -> frmKumiHyo& {
        startOnDemo();
        return open(mode);
    });
}

// A laptop's screen scrolls the form inside a window that fits it; a desk
// monitor shows it as designed.
TEST_F(MemberScreenTest, TheFormFitsASmallScreenAndStaysAsDesignedOnALargeOne) {
    expectFitsTestScreens(frameControls(), {1018, 737}, [&]() -> frmKumiHyo& {
        startOnDemo();
        return open(WorkMode::New);
    });
}

}  // namespace
}  // namespace ostrand::member::test
