// The insurer screen's frame: what each work mode shows and allows on an
// insurer and a prefecture installation, the failed openings, and the way
// in from the work-category dialog and back to it.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "HokenshaControls.h"
#include "InsurerScreenFixture.h"
#include "InsurerTestGrids.h"
#include "OpenerBack.h"
#include "ScreenshotSession.h"
#include "grid/GridControl.h"
#include "navigation/frmSagyoKbn.h"
#include "ostrand/InsurerCellMap.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"

namespace ostrand::insurer::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr const char* kButtons[] = {"cmdSave",     "cmdChk",      "cmdDel",  "cmdCal",
                                    "cmdHistory0", "cmdHistory1", "cmdList", "cmdPrint"};

TEST_F(InsurerScreenTest, EachWorkModeShowsItsCaptionsAndButtons) {
    struct Case {
        bool prefecture;
        WorkMode mode;
        const char* sagyo;
        const char* item;
        // Visible, then enabled, of the buttons of kButtons.
        const char* visible;
        const char* enabled;
        bool readOnly;
    };
    const Case cases[] = {
        {false, WorkMode::New, "新　規", "【令和05年度　東京都　千代田区】", "11001111", "01000001",
         false},
        {false, WorkMode::Modify, "修　正", "【令和05年度　東京都　千代田区】", "11011111",
         "01010001", false},
        {false, WorkMode::Delete, "削　除", "【令和05年度　東京都　千代田区】", "00101111",
         "00100001", true},
        {false, WorkMode::Inquiry, "照　会", "【令和05年度　東京都　千代田区】", "00001111",
         "00100001", true},
        {true, WorkMode::Inquiry, "照　会", "【令和05年度　東京都　中央区】", "00001111",
         "00100001", true},
    };
    for (const Case& c : cases) {
        startOnDemo();
        ProgramState& s = state();
        s.Settings.set("VAL_YEAR", "2023");
        s.Settings.set("VAL_NENDO", "05");
        s.Settings.set("VAL_TODOUFUKEN_NO", "13");
        s.Settings.set("VAL_TODOUFUKEN_NAME", sjis(u8"東京都"));
        s.Settings.set("VAL_HOKENSYA_NO", "101");
        s.Settings.set("VAL_HOKENSYA_NAME", sjis(u8"千代田区"));
        s.Settings.set("VAL_USER_KBN", c.prefecture ? "2" : "1");
        s.PickedHokensyaNo = "102";
        s.PickedHokensyaName = sjis(u8"中央区");
        frmHokenshaHyo& screen = open(c.mode, fullLine());
        ASSERT_TRUE(screen.firstDisplayOk()) << c.mode << " " << lastMessage();
        EXPECT_TRUE(screen.windowTitle().contains(u(" (Ver."))) << c.mode;
        EXPECT_EQ(find<QLabel>("lblItem")->text(), u(c.item)) << c.mode;
        EXPECT_EQ(find<QLabel>("lblList")->text(), u("保険者票"));
        EXPECT_EQ(find<QLabel>("lblSagyouKbn")->text(), u(c.sagyo));
        EXPECT_EQ(find<grid::GridControl>("ssTitle")->text(0, 0), u("令和4年所得"));
        EXPECT_EQ(screen.ssHokensha(1).text(0, 0), u("年齢階級別"));
        std::string visible, enabled;
        for (const char* b : kButtons) {
            visible += find<QPushButton>(b)->isVisibleTo(&screen) ? '1' : '0';
            enabled += find<QPushButton>(b)->isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(visible, c.visible) << c.mode;
        EXPECT_EQ(enabled, c.enabled) << c.mode;
        EXPECT_TRUE(screen.ssHokensha(0).isReadOnly());
        for (int i = 1; i < 3; ++i) EXPECT_EQ(screen.ssHokensha(i).isReadOnly(), c.readOnly);
        // Modify mode puts the cursor on K01.
        if (c.mode == WorkMode::Modify) {
            screen.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            EXPECT_EQ(screen.ssHokensha(1).activeCol(), 1);
            EXPECT_EQ(screen.ssHokensha(1).activeRow(), 1);
        }
        EXPECT_TRUE(find<QWidget>("StatusBar1")->findChildren<QLabel*>().isEmpty());
        closeScreen();
    }
}

TEST_F(InsurerScreenTest, AFailedOpeningShowsOnlyItsMessageAndCloses) {
    struct Case {
        const char* what;
        WorkMode mode;
        bool eraMissing;  // a calendar that lacks the survey's era
    };
    const Case cases[] = {
        {"print mode", WorkMode::Print, false},
        {"era missing, new", WorkMode::New, true},
        {"era missing, modify", WorkMode::Modify, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        if (c.eraMissing) state().CalInfoTable.count = 1;
        const std::string stored = "stored forms\r\n";
        testsupport::writeFile(*platform::nativePath(storePath()), stored);
        if (c.mode != WorkMode::New) setCurrentInsurer(fullLine());
        // The opener's exec() returns: the screen closed by itself.
        frmHokenshaHyo& screen = openModally(c.mode);
        EXPECT_FALSE(screen.firstDisplayOk());
        EXPECT_TRUE(screen.isHidden());
        EXPECT_EQ(boxes(), std::vector<std::string>{
                               "B0080:調査票画面表示/frmHokenshaHyo.form_Load/フォーム初期処理"});
        EXPECT_EQ(storeBytes(), stored);
    }
}

TEST_F(InsurerScreenTest, NewOfTheWorkCategoryDialogOpensIt) {
    start();
    registerInsurerScreens();
    state().KnrTable.count = 0;
    nav::frmSagyoKbn dialog(nullptr);
    dialog.show();
    QString caption;
    QString category;
    ostrand::test::onModal("frmHokenshaHyo", [&](QWidget* window) {
        auto* screen = static_cast<frmHokenshaHyo*>(window);
        caption = screen->findChild<QLabel*>("lblSagyouKbn")->text();
        category = screen->ssHokensha(0).text(3, 1);
        ostrand::test::click(window, "cmdCancel");
    });
    dialog.findChild<QPushButton*>("cmdSagyo0")->click();
    EXPECT_EQ(caption, u("新　規"));
    EXPECT_EQ(category, u("01 特別区・政令指定都市"));
    EXPECT_EQ(state().CurrentSagyoKbn, 1);
}

TEST_F(InsurerScreenTest, ClosedInAnyWayTheFormLeavesItsOpenerActive) {
    startOnDemo();
    state().KnrTable.count = 0;
    entry::test::expectOpenerBackAfterEachClosing(
        {"frmHokenshaHyo", registerInsurerScreens,
         [](QWidget& form) {
             entry::test::typeIntoCell(static_cast<frmHokenshaHyo&>(form).ssHokensha(1), 2, 1,
                                       QStringLiteral("7"));
         },
         [](QWidget&) {}});
}

// A count typed into a cell whose editor is still open is part of the form
// whatever reads it: a close by the window, the check run or the register
// clicked while another window has the keyboard.
TEST_F(InsurerScreenTest, TypingInAnOpenCellIsPartOfTheFormForEveryReader) {
    expectTypingInAnOpenCellIsRead(
        [&]() -> frmHokenshaHyo& {
            startOnDemo();
            return open(WorkMode::New);
        },
        [](frmHokenshaHyo& screen) -> grid::GridControl& { return screen.ssHokensha(kCountGrid); },
        2, 1, "12");
}

// Tab and Shift+Tab in each work mode on the demo's insurer form, which has
// findings: the entry grids where they take input, the check button and the
// buttons right of it, the buttons left of it from the left, the error
// list, "戻る" and last "全部選択", passing over what the mode and the
// screen's state hide or disable. The grids' keys send Tab on the last
// income cell to the check button and Shift+Tab on the counts' first cell
// to "全部選択", or "戻る" while it is out of use.
TEST_F(InsurerScreenTest, TabWalksEachWorkModeInItsWrittenOrder) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"ssHokensha1", "ssHokensha2", "cmdChk", "cmdPrint", "ssErrLst", "cmdCancel"}},
        {WorkMode::Modify,
         {},
         {"ssHokensha1", "ssHokensha2", "cmdChk", "cmdPrint", "cmdCal", "ssErrLst", "cmdCancel",
          "cmdErrALL"}},
        {WorkMode::Modify,
         {"cmdChk"},
         {"ssHokensha1", "ssHokensha2", "cmdChk", "cmdSave", "cmdPrint", "cmdHistory0", "cmdCal",
          "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Modify,
         {"cmdChk", "cmdHistory0"},
         {"ssHokensha1", "ssHokensha2", "cmdChk", "cmdSave", "cmdPrint", "cmdHistory1", "cmdCal",
          "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Delete, {}, {"cmdDel", "cmdPrint", "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Inquiry, {}, {"cmdPrint", "ssErrLst", "cmdCancel", "cmdErrALL"}},
    };
    expectTabWalks(walks, [&](WorkMode mode) -> frmHokenshaHyo& {
        startOnDemo();
        return open(mode, fullLine());
    });
}

// The walk the form is built with stays as the window goes to a laptop's
// screen, where the form scrolls, and back, again and again: Tab from
// "★エラーチェック★" on to the buttons right of it, those left of it from the
// left, the error list, "戻る" and "全部選択", and round through the grids;
// Shift+Tab from it back into the income grid.
TEST_F(InsurerScreenTest, TheTabWalkStaysThroughScreenChanges) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"cmdChk", "cmdPrint", "ssErrLst", "cmdCancel", "ssHokensha1", "ssHokensha2"}},
        {WorkMode::Modify,
         {"cmdChk"},
         {"cmdChk", "cmdSave", "cmdPrint", "cmdHistory0", "cmdCal", "ssErrLst", "cmdCancel",
          "cmdErrALL", "ssHokensha1", "ssHokensha2"}},
    };
    expectTabWalks(
        walks,
        [&](WorkMode mode) -> frmHokenshaHyo& {
            startOnDemo();
            return open(mode, fullLine());
        },
        3);
}

// The last income cell, whose Return goes to "★エラーチェック★", keeps its
// keys through the window's trips to a laptop's screen and back: come back
// to from the check button by Shift+Tab, or clicked again and carried
// through a trip.
TEST_F(InsurerScreenTest, TheLastIncomeCellKeepsItsKeysThroughScreenChanges) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    entry::test::expectLastCellKeepsItsKeys(screen, screen.ssHokensha(kIncomeGrid), 4, 1);
}

// The same cell, typed into on a laptop's screen, left by Return to
// "★エラーチェック★" and clicked again, keeps its keys as the window goes on
// to an old 4:3 monitor's screen, again and again in trips from the desk.
TEST_F(InsurerScreenTest, TheLastIncomeCellKeepsItsKeysOnToASmallScreen) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    entry::test::expectLastCellKeepsItsKeysOnTheSmallScreen(screen, screen.ssHokensha(kIncomeGrid),
                                                            4, 1, QStringLiteral("cmdChk"), 8);
}

TEST_F(InsurerScreenTest, EveryWorkModeIsAnnouncedByItsNames) {
    expectEveryModeAnnounced([&](WorkMode mode) -> frmHokenshaHyo& {
        startOnDemo();
        return open(mode, fullLine());
    });
}

// A laptop's screen scrolls the form inside a window that fits it; a desk
// monitor shows it as designed, 15270 by 11055 twips.
TEST_F(InsurerScreenTest, TheFormFitsASmallScreenAndStaysAsDesignedOnALargeOne) {
    expectFitsTestScreens(frameControls(), {1018, 737}, [&]() -> frmHokenshaHyo& {
        startOnDemo();
        return open(WorkMode::New);
    });
}

// A count or an income being typed into a cell of the insurer form goes on
// into the same cell when the form's window moves between a desk monitor
// and a laptop's screen: a count's cell, and the last income cell, whose
// Tab and Return go to the check button and whose grid, come back to from
// that button, jumps to it.
TEST_F(InsurerScreenTest, TypingInACellGoesOnThroughAScreenChange) {
    struct Cell {
        int grid, col, row;
    };
    for (const Cell& cell : {Cell{kCountGrid, 2, 1}, Cell{kIncomeGrid, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << "grid " << cell.grid);
        expectTypingGoesOnThroughScreenChanges(
            [&]() -> frmHokenshaHyo& {
                startOnDemo();
                return open(WorkMode::New);
            },
            [&cell](frmHokenshaHyo& screen) -> grid::GridControl& {
                return screen.ssHokensha(cell.grid);
            },
            cell.col, cell.row);
    }
}

}  // namespace
}  // namespace ostrand::insurer::test
