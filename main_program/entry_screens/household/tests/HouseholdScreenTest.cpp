// The household screen's frame: what each work mode shows and allows, the
// error list's toggle, the list button and closing.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "HouseholdScreenFixture.h"
#include "OpenerBack.h"
#include "ScreenTrips.h"
#include "SetaiControls.h"
#include "grid/GridControl.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"
#include "ui/ModalScreen.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::household::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST_F(HouseholdScreenTest, EachWorkModeShowsItsCaptionsLabelsAndButtons) {
    start();
    struct Case {
        WorkMode mode;
        const char* sagyo;
        // Visible, then enabled, of: cmdSave cmdChk cmdDel cmdCal cmdPage0 cmdPage1.
        const char* visible;
        const char* enabled;
        bool readOnly;
    };
    const Case cases[] = {
        {WorkMode::New, "新　規", "110000", "010000", false},
        {WorkMode::Modify, "修　正", "110111", "010100", false},
        {WorkMode::Delete, "削　除", "001011", "001000", true},
        {WorkMode::Inquiry, "照　会", "000011", "001000", true},  // delete enabled, but hidden
    };
    const char* buttons[] = {"cmdSave", "cmdChk", "cmdDel", "cmdCal", "cmdPage0", "cmdPage1"};
    state().SelectedKeyPos = 1;
    state().SelectedKeyCount = 1;
    for (const Case& c : cases) {
        frmSetai& screen = open(c.mode);
        ASSERT_TRUE(screen.firstDisplayOk()) << c.mode << " " << lastMessage();
        EXPECT_TRUE(screen.windowTitle().startsWith(u("ケルナ　報告システム (Ver."))) << c.mode;
        EXPECT_EQ(find<QLabel>("lblItem")->text(), u("【令和05年度　東京都　千代田区】"));
        EXPECT_EQ(find<QLabel>("lblList")->text(), u("世帯票"));
        EXPECT_EQ(find<QLabel>("lblSagyouKbn")->text(), u(c.sagyo));
        EXPECT_EQ(find<QLabel>("lblSubTitle")->text(), u("課税所得の状況（令和4年）"));
        EXPECT_EQ(screen.ssSetai(1).text(11, 0), u("令和4年度保険料(税)\n<医療給付費分>"));
        EXPECT_EQ(screen.ssSetai(2).text(0, 0), u("医療給付費分"));
        EXPECT_EQ(screen.ssSetai(3).text(1, 0), u("令和05年度　保険料（税）賦課状況"));
        EXPECT_EQ(screen.ssSetai(2).text(10, 0), u("固定資産税額\n(土地・家屋)\n(令和05年度)"));
        std::string visible, enabled;
        for (const char* b : buttons) {
            visible += find<QPushButton>(b)->isVisibleTo(&screen) ? '1' : '0';
            enabled += find<QPushButton>(b)->isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(visible, c.visible) << c.mode;
        EXPECT_EQ(enabled, c.enabled) << c.mode;
        EXPECT_TRUE(screen.ssSetai(0).isReadOnly());
        for (int i = 1; i < 6; ++i) EXPECT_EQ(screen.ssSetai(i).isReadOnly(), c.readOnly) << c.mode;
        // The error list starts hidden.
        EXPECT_TRUE(find<QWidget>("fraErr")->isHidden());
        EXPECT_EQ(find<QPushButton>("cmdErrList")->text(), u("エラーリスト表示"));
    }
}

TEST_F(HouseholdScreenTest, AFailedOpeningShowsOnlyItsOwnMessagesAndCloses) {
    std::vector<std::string> withoutRelationship = demoCodeLines();
    std::erase_if(withoutRelationship, [](const std::string& line) {
        return line.find(",s_zoku_kbn,0,") != std::string::npos;
    });
    const std::vector<testsupport::IniSetting> noNumber = {{"VAL", "VAL_KISO_KOUJYO", "43x"}};
    const std::string b0080 = "B0080:調査票画面表示/frmSetai.form_Load/フォーム初期処理";
    const std::string b0010 = "B0010:基礎控除額の取得/VAL_KISO_KOUJYO/43x";
    struct Case {
        const char* what;
        WorkMode mode;
        std::vector<testsupport::IniSetting> settings;
        const std::vector<std::string>* codes;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"print mode", WorkMode::Print, {}, nullptr, {b0080}},
        {"deduction no number, new", WorkMode::New, noNumber, nullptr, {b0010}},
        {"deduction no number, modify", WorkMode::Modify, noNumber, nullptr, {b0010}},
        {"a code kind missing",
         WorkMode::New,
         {},
         &withoutRelationship,
         {"B0010:世帯主との続柄/vn_BNT_TxtCodeInfoChg/", b0080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.settings, c.codes);
        const std::string stored = "stored forms\r\n";
        testsupport::writeFile(install_->folder("DATA") / state().CurrentDataFile, stored);
        // The opener's exec() returns: the screen closed by itself.
        frmSetai& screen = openModally(c.mode);
        EXPECT_FALSE(screen.firstDisplayOk());
        EXPECT_TRUE(screen.isHidden());
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(storeBytes(), stored);
    }
}

TEST_F(HouseholdScreenTest, TheErrorListToggleMovesTheLabelsBeside) {
    start();
    frmSetai& screen = open(WorkMode::Modify);
    auto* update = find<QLabel>("lblUpdate");
    auto* number = find<QLabel>("lblBango");
    update->setText(u("2026/12/01"));
    number->setText(u("0000000001"));
    // Each label's text ends inside the window, and left of the list when
    // the list is shown.
    const auto textEnd = [](QLabel* label) {
        return label->x() + label->fontMetrics().horizontalAdvance(label->text());
    };
    const int hiddenX = update->x();
    for (QLabel* label : {update, number}) EXPECT_LT(textEnd(label), screen.width());
    press("cmdErrList");
    EXPECT_FALSE(find<QWidget>("fraErr")->isHidden());
    EXPECT_FALSE(find<QWidget>("hsbCyosa")->isHidden());
    EXPECT_EQ(find<QPushButton>("cmdErrList")->text(), u("エラーリスト非表示"));
    EXPECT_LT(update->x(), hiddenX - 200);
    for (QLabel* label : {update, number}) EXPECT_LT(textEnd(label), find<QWidget>("fraErr")->x());

    // The scroll bar slides the input area under the list; hiding resets it.
    find<QScrollBar>("hsbCyosa")->setValue(100);
    EXPECT_EQ(find<QWidget>("fraSetai")->x(), -100);
    press("cmdErrList");
    EXPECT_EQ(find<QScrollBar>("hsbCyosa")->value(), 0);
    EXPECT_EQ(find<QWidget>("fraSetai")->x(), 0);
    EXPECT_EQ(update->x(), hiddenX);
}

TEST_F(HouseholdScreenTest, TheListButtonOpensTheListByNameAndHoldsTheScreen) {
    start();
    KnrTableT& knr = state().KnrTable;
    knr.size(1);
    knr.count = 1;
    knr.rows[0].householdForm.records = 2;
    frmSetai& screen = open(WorkMode::New);
    bool busyWhileOpen = false;
    bool cancelWhileOpen = true;
    ui::registerScreen("frmList", [&](QWidget*) {
        busyWhileOpen = screen.ScreenBusy;
        cancelWhileOpen = find<QPushButton>("cmdCancel")->isEnabled();
        screen.reject();  // refused while busy
        EXPECT_TRUE(screen.isVisible());
    });
    press("cmdList");
    ui::registerScreen("frmList", {});
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_FALSE(cancelWhileOpen);
    EXPECT_FALSE(screen.ScreenBusy);
    EXPECT_TRUE(find<QPushButton>("cmdCancel")->isEnabled());

    press("cmdList");  // no list screen yet
    EXPECT_EQ(lastMessage().substr(0, 6), "B0900:");
}

// Another screen of the program closing over the form, as the registered-
// form list does, takes the clerk back to the extraction number of a form
// he can edit; also when a busy window manager hands the keyboard to the
// list by way of no window of the program, or back to the form before the
// list has quite gone.
TEST_F(HouseholdScreenTest, BackFromTheListTheCursorIsOnTheExtractionNumber) {
    start();
    KnrTableT& knr = state().KnrTable;
    knr.size(1);
    knr.count = 1;
    knr.rows[0].householdForm.records = 2;
    enum class Handover { Straight, ThroughNoWindow, BackEarly };
    Handover handover = Handover::Straight;
    ui::registerScreen("frmList", [&handover](QWidget* opener) {
        if (handover == Handover::ThroughNoWindow) {
            QWindow elsewhere;
            elsewhere.show();
            elsewhere.requestActivate();
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
        }
        ui::ModalScreen list(opener);
        list.setObjectName(QStringLiteral("frmList"));
        QTimer::singleShot(0, &list, [&list, opener, &handover] {
            EXPECT_TRUE(entry::test::activated(list));
            list.reject();
            if (handover == Handover::BackEarly) {
                EXPECT_TRUE(entry::test::activated(*opener));
            }
        });
        list.showModal();
    });
    struct Case {
        WorkMode mode;
        Handover handover;
        const char* what;
    };
    const Case cases[] = {
        {WorkMode::New, Handover::Straight, "new"},
        {WorkMode::Modify, Handover::Straight, "modify"},
        {WorkMode::New, Handover::ThroughNoWindow, "new, to the list by way of no window"},
        {WorkMode::New, Handover::BackEarly, "new, back before the list has gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handover = c.handover;
        frmSetai& screen = open(c.mode);
        ASSERT_TRUE(entry::test::activated(screen));
        entry::test::typeIntoCell(screen.ssSetai(1), 11, 1, u("1"));
        press("cmdList");
        ASSERT_TRUE(entry::test::activated(screen));
        EXPECT_EQ(typedInto(screen.ssSetai(1), 3, 1, u("7")), u("000007"));
    }
    ui::registerScreen("frmList", {});
}

TEST_F(HouseholdScreenTest, EscAndTheLeaveButtonClose) {
    start();
    for (bool byEsc : {true, false}) {
        frmSetai& screen = open(WorkMode::New);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        if (byEsc) {
            // The screen opens with the cursor in a grid's editor; typing
            // there is taken back by a first Esc, the second leaves.
            QWidget* cell = QApplication::focusWidget();
            ASSERT_EQ(cell->objectName(), QStringLiteral("cellEdit"));
            QTest::keyClicks(cell, QStringLiteral("1"));
            QTest::keyClick(cell, Qt::Key_Escape);
            EXPECT_TRUE(screen.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            press("cmdCancel");
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); })) << byEsc;
        EXPECT_TRUE(screen.CloseConfirmed);
    }
}

// Esc with a cell's list open closes the list, on a form unchanged or
// changed; the next Esc presses 戻る.
TEST_F(HouseholdScreenTest, EscWithACellsListOpenClosesOnlyTheList) {
    start();
    const struct {
        const char* what;
        bool changed;
        std::function<void(QWidget& editor)> openList;
    } cases[] = {
        {"F4", false, [](QWidget&) { EXPECT_TRUE(entry::test::typeKey(Qt::Key_F4)); }},
        {"Alt+Down on a changed form", true,
         [](QWidget&) { EXPECT_TRUE(entry::test::typeKey(Qt::Key_Down, Qt::AltModifier)); }},
        {"a click on the cell's list", true,
         [](QWidget& editor) { QTest::mouseClick(&editor, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmSetai& screen = open(WorkMode::New);
        ASSERT_TRUE(entry::test::activated(screen));
        grid::GridControl& household = screen.ssSetai(1);
        if (c.changed) entry::test::typeIntoCell(household, 11, 1, u("1"));
        msgbox::clearJournal();
        // 擬制世帯であるか
        entry::test::clickCell(household, 4, 1);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->objectName(), QStringLiteral("cellCombo"));
        c.openList(*editor);
        // The list open with the keyboard, as the window system gives it.
        ASSERT_TRUE(QTest::qWaitFor([] {
            const QWidget* list = QApplication::activePopupWidget();
            return list != nullptr && QGuiApplication::focusWindow() == list->windowHandle();
        }));
        EXPECT_TRUE(entry::test::typeKey(Qt::Key_Escape));
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(msgbox::journal().empty()) << lastMessage();
        EXPECT_EQ(household.text(11, 1), c.changed ? u("1") : QString());
        EXPECT_TRUE(entry::test::typeKey(Qt::Key_Escape));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
        // The changed form asks whether to store its changes.
        EXPECT_EQ(msgbox::journal().size(), c.changed ? 1u : 0u);
    }
}

// Leaving a changed form asks whether to store the changes, with はい and
// いいえ only: Esc and the window system's close there (Alt+F4, the title
// bar's close) leave the question up and the form with its changes; only
// a button answers it.
TEST_F(HouseholdScreenTest, TheQuestionOnLeavingIsAnsweredOnlyByItsButtons) {
    startOnDemo();
    const entry::test::ShownBoxes shown;
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "left by Esc" : "left by 戻る");
        frmSetai& screen = open(WorkMode::New);
        ASSERT_TRUE(entry::test::activated(screen));
        grid::GridControl& household = screen.ssSetai(1);
        entry::test::typeIntoCell(household, 11, 1, u("12"));
        msgbox::clearJournal();
        QObject steps;
        bool stayed = false;
        entry::test::onModalWhile(steps, "msgBox", [&](QWidget& box) {
            ASSERT_TRUE(entry::test::activated(box));
            EXPECT_TRUE(entry::test::typeKey(Qt::Key_Escape));
            if (box.isVisible()) box.windowHandle()->close();
            stayed = box.isVisible() && screen.isVisible() && household.text(11, 1) == u("12");
            if (box.isVisible()) {
                EXPECT_TRUE(entry::test::typeKey(Qt::Key_N, Qt::AltModifier));
            }
        });
        if (byEsc)
            EXPECT_TRUE(entry::test::typeKey(Qt::Key_Escape));
        else
            press("cmdCancel");
        EXPECT_EQ(msgbox::journal().size(), 1u);
        EXPECT_TRUE(stayed);
        // いいえ: the form leaves without storing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
        EXPECT_EQ(storeBytes(), "");
    }
}

TEST_F(HouseholdScreenTest, ClosedInAnyWayTheFormLeavesItsOpenerActive) {
    startOnDemo();
    const std::string sample = sampleHouseholds("se_clean.txt").front();
    entry::test::expectOpenerBackAfterEachClosing(
        {"frmSetai", registerHouseholdScreens,
         [](QWidget& form) {
             entry::test::typeIntoCell(static_cast<frmSetai&>(form).ssSetai(1), 11, 1,
                                       QStringLiteral("1"));
         },
         [&sample](QWidget& form) {
             household::setCurrentHousehold(sample);
             EXPECT_TRUE(static_cast<frmSetai&>(form).DispData());
         }});
}

// An amount typed into a cell whose editor is still open is part of the
// form whatever reads it: a close by the window, the check run or the
// register clicked while another window has the keyboard.
TEST_F(HouseholdScreenTest, TypingInAnOpenCellIsPartOfTheFormForEveryReader) {
    expectTypingInAnOpenCellIsRead(
        [&]() -> frmSetai& {
            startOnDemo();
            frmSetai& screen = open(WorkMode::New);
            household::setCurrentHousehold(sampleHouseholds("se_clean.txt").front());
            EXPECT_TRUE(screen.DispData());
            return screen;
        },
        [](frmSetai& screen) -> grid::GridControl& { return screen.ssSetai(1); }, 11, 1, "12");
}

TEST_F(HouseholdScreenTest, ControlsAreFoundByNameAndGridsByAccessibleName) {
    start();
    frmSetai& screen = open(WorkMode::Modify);
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("ssSetai%1").arg(i);
        auto* g = screen.findChild<grid::GridControl*>(name);
        ASSERT_NE(g, nullptr) << name.toStdString();
        EXPECT_EQ(g->accessibleName(), name);
        EXPECT_NE(screen.findChild<grid::GridControl*>(QStringLiteral("ssSeqSetai%1").arg(i)),
                  nullptr);
    }
    EXPECT_EQ(screen.accessibleName(), u("調査票登録"));
    EXPECT_EQ(find<QPushButton>("cmdPrint")->accessibleName(), u("調査票印刷"));
    // Twins name every cell's item.
    auto* seq5 = find<grid::GridControl>("ssSeqSetai5");
    EXPECT_EQ(seq5->text(3, 1), u("D02-0"));
    EXPECT_EQ(seq5->text(15, 13), u("D15-12"));
    EXPECT_EQ(seq5->text(1, 1), u(""));
    EXPECT_EQ(find<grid::GridControl>("ssSeqSetai1")->text(7, 1), u("A22"));
    EXPECT_EQ(find<grid::GridControl>("ssSeqSetai3")->text(9, 3), u("E49"));
}

// Tab and Shift+Tab in each work mode: the entry grids where they take
// input, the check button and the buttons right of it, the buttons left of
// it from the left, the error list, "戻る" and last "全部選択", passing over
// what the mode and the screen's state hide or disable. The grids' keys
// send Tab on the persons' last cell to the check button and Shift+Tab on
// the first grid to "全部選択", or "戻る" while it is out of use.
TEST_F(HouseholdScreenTest, TabWalksEachWorkModeInItsWrittenOrder) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"ssSetai1", "ssSetai2", "ssSetai3", "ssSetai4", "ssSetai5", "cmdChk", "cmdPrint",
          "cmdList", "cmdErrList", "cmdCancel"}},
        {WorkMode::New,
         {"cmdErrList"},
         {"ssSetai1", "ssSetai2", "ssSetai3", "ssSetai4", "ssSetai5", "cmdChk", "cmdPrint",
          "cmdList", "cmdErrList", "ssErrLst", "cmdCancel"}},
        {WorkMode::Modify,
         {},
         {"ssSetai1", "ssSetai2", "ssSetai3", "ssSetai4", "ssSetai5", "cmdChk", "cmdPage0",
          "cmdPage1", "cmdPrint", "cmdList", "cmdCal", "cmdErrList", "cmdCancel"}},
        {WorkMode::Modify,
         {"cmdChk", "cmdErrList"},
         {"ssSetai1", "ssSetai2", "ssSetai3", "ssSetai4", "ssSetai5", "cmdChk", "cmdSave",
          "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory0", "cmdList", "cmdCal", "cmdErrList",
          "ssErrLst", "cmdCancel", "cmdErrALL"}},
        {WorkMode::Modify,
         {"cmdChk", "cmdHistory0"},
         {"ssSetai1", "ssSetai2", "ssSetai3", "ssSetai4", "ssSetai5", "cmdChk", "cmdSave",
          "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory1", "cmdList", "cmdCal", "cmdErrList",
          "cmdCancel"}},
        {WorkMode::Delete,
         {},
         {"cmdDel", "cmdPage1", "cmdPrint", "cmdList", "cmdErrList", "cmdCancel"}},
        {WorkMode::Delete,
         {"cmdErrList"},
         {"cmdDel", "cmdPage1", "cmdPrint", "cmdList", "cmdErrList", "ssErrLst", "cmdCancel",
          "cmdErrALL"}},
        {WorkMode::Inquiry,
         {},
         {"cmdPage0", "cmdPage1", "cmdPrint", "cmdList", "cmdErrList", "cmdCancel"}},
        {WorkMode::Inquiry,
         {"cmdErrList"},
         {"cmdPage0", "cmdPage1", "cmdPrint", "cmdList", "cmdErrList", "ssErrLst", "cmdCancel",
          "cmdErrALL"}},
    };
    expectTabWalks(walks, [&](WorkMode mode) -> frmSetai& {
        startOnDemo();
        // The second of three listed forms, a household with findings.
        setCurrentHousehold(sampleHouseholds("se_findings.txt").front());
        listAsSecondOfThree(&rec::KnrTblRec::householdForm);
        return open(mode);
    });
}

// The walk the form is built with stays as the window goes to a laptop's
// screen, where the form scrolls, and back, again and again: Tab from
// "★エラーチェック★" on to the buttons right of it, those left of it from the
// left, the error list, "戻る" and "全部選択", and round through the grids;
// Shift+Tab from it back into the persons grid.
TEST_F(HouseholdScreenTest, TheTabWalkStaysThroughScreenChanges) {
    const TabWalk walks[] = {
        {WorkMode::New,
         {},
         {"cmdChk", "cmdPrint", "cmdList", "cmdErrList", "cmdCancel", "ssSetai1", "ssSetai2",
          "ssSetai3", "ssSetai4", "ssSetai5"}},
        {WorkMode::Modify,
         {"cmdChk", "cmdErrList"},
         {"cmdChk", "cmdSave", "cmdPage0", "cmdPage1", "cmdPrint", "cmdHistory0", "cmdList",
          "cmdCal", "cmdErrList", "ssErrLst", "cmdCancel", "cmdErrALL", "ssSetai1", "ssSetai2",
          "ssSetai3", "ssSetai4", "ssSetai5"}},
    };
    expectTabWalks(
        walks,
        [&](WorkMode mode) -> frmSetai& {
            startOnDemo();
            setCurrentHousehold(sampleHouseholds("se_findings.txt").front());
            listAsSecondOfThree(&rec::KnrTblRec::householdForm);
            return open(mode);
        },
        3);
}

TEST_F(HouseholdScreenTest, EveryWorkModeIsAnnouncedByItsNames) {
    expectEveryModeAnnounced([&](WorkMode mode) -> frmSetai& {
        start();
        return open(mode);
    });
}

// A laptop's screen scrolls the form inside a window that fits it; a desk
// monitor shows it as designed.
TEST_F(HouseholdScreenTest, TheFormFitsASmallScreenAndStaysAsDesignedOnALargeOne) {
    expectFitsTestScreens(frameControls(), {1018, 740}, [&]() -> frmSetai& {
        startOnDemo();
        return open(WorkMode::New);
    });
}

// A form open on a desk monitor when its window goes to a laptop's screen
// scrolls there, and is as designed again back on the desk's.
TEST_F(HouseholdScreenTest, TheOpenFormFollowsItsWindowToASmallScreenAndBack) {
    expectFollowsTestScreens({1018, 740}, [&]() -> frmSetai& {
        startOnDemo();
        return open(WorkMode::New);
    });
}

// An amount being typed into a cell of the household grid goes on into the
// same cell when the form's window moves between a desk monitor and a
// laptop's screen.
TEST_F(HouseholdScreenTest, TypingInACellGoesOnThroughAScreenChange) {
    expectTypingGoesOnThroughScreenChanges(
        [&]() -> frmSetai& {
            startOnDemo();
            return open(WorkMode::New);
        },
        [](frmSetai& screen) -> grid::GridControl& { return screen.ssSetai(1); }, 11, 1);
}

}  // namespace
}  // namespace ostrand::household::test
