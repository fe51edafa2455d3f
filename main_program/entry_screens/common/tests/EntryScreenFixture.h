// What the entry screens' tests share: a fresh program state with the boxes
// in the message journal, a copy of the laid-out demo installation, the
// screen opened in a work mode and shown (or shown modally, as its opener
// shows it, or on one of the test screens), its controls found by name and
// pressed only when usable (clicked, or pressed with the keyboard left
// where it is), a box shown as a window and answered from the
// keyboard, the boxes' texts, the store's bytes, the form in work as one of
// a search's list, the Tab and announcement walks of the work modes, and
// the form on a small and a large screen and following its window from one
// to the other, the typing in a grid cell going on there, what reads the
// form seeing the typing in a cell whose editor is open, the typing
// going on after a close that the store stopped, and the typed cell left
// as leaving it gives when a close stops at a required item.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OpenerBack.h"
#include "QtValuePrinting.h"
#include "ScreenTrips.h"
#include "ScreenWalk.h"
#include "SurveyRecords.h"
#include "TestScreens.h"
#include "WorkModePrinting.h"
#include "entry/FormRecord.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/WorkMode.h"
#include "platform/Cp932.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"
#include "ui/ControlTable.h"
#include "ui/ScreenLook.h"

namespace ostrand::entry::test {

// A screen whose error list cannot be filled once `fillFails` is set, as
// after a run-time error inside the fill (reported there).
template <typename Screen>
class ListFillFails : public Screen {
  public:
    bool fillFails = false;
    bool DispErrList() override { return !fillFails && Screen::DispErrList(); }
};

// The caption of the work-category dialog's button that opens a mode.
inline const char8_t* captionOf(WorkMode mode) {
    static constexpr const char8_t* kCaptions[] = {u8"",       u8"新　規", u8"修　正",
                                                   u8"削　除", u8"照　会", u8"印　刷"};
    return kCaptions[static_cast<std::size_t>(mode)];
}

template <typename Screen>
class EntryScreenTest : public ::testing::Test {
  protected:
    EntryScreenTest() {
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
    }
    ~EntryScreenTest() override { closeScreen(); }

    // Copies the laid-out demo installation (its prefecture's copy when
    // `prefecture`) into a scratch folder; its root there.
    std::filesystem::path copyDemo(bool prefecture = false) {
        demoCopy_ = std::make_unique<testsupport::TempDir>();
        const std::filesystem::path demo = testsupport::demoRoot();
        EXPECT_FALSE(demo.empty());
        std::filesystem::copy(
            prefecture ? std::filesystem::path(demo.string() + "-prefecture") : demo, demoRoot(),
            std::filesystem::copy_options::recursive);
        return demoRoot();
    }
    std::filesystem::path demoRoot() const { return *demoCopy_ / "root"; }

    // A fresh screen (of the screen's class, or one made from it for the
    // test) in a work mode with its opener's captions, shown (not modally)
    // on the screen openOn_ names; outside new mode the undo ring starts
    // empty.
    template <typename Shown = Screen>
    Shown& openScreen(WorkMode mode) {
        Shown& shown = prepareOpening<Shown>(mode);
        // On a screen of a virtual desktop a window is where its place is.
        if (openOn_ != nullptr) {
            shown.setScreen(openOn_);
            shown.move(openOn_->availableGeometry().topLeft());
        }
        shown.show();
        return shown;
    }
    // The same shown modally, as its opener shows it: returns once the
    // screen has closed (one that stays is closed by the modal watchdog,
    // which fails the test).
    Screen& openModally(WorkMode mode) {
        Screen& shown = prepareOpening<Screen>(mode);
        shown.showModal();
        return shown;
    }
    template <typename Shown>
    Shown& prepareOpening(WorkMode mode) {
        closeScreen();
        ProgramState& s = state();
        s.CurrentSagyoKbn = static_cast<int32_t>(mode);
        s.SagyoKbnCaption = sjis(captionOf(mode));
        s.SagyoKbnColor = 0x00FFFFC0;
        if (mode != WorkMode::New) s.resetHistory();
        auto shown = std::make_unique<Shown>();
        Shown& made = *shown;
        screen_ = std::move(shown);
        return made;
    }
    void closeScreen() {
        if (!screen_) return;
        screen_->CloseConfirmed = true;
        screen_->ScreenBusy = false;
        screen_->hide();
        screen_.reset();
    }

    // The last box as UTF-8.
    std::string lastMessage() const {
        const auto& boxes = msgbox::journal();
        return boxes.empty() ? std::string()
                             : platform::cp932ToUtf8(boxes.back().text).value_or("?");
    }
    // Every box since the journal was last cleared, as UTF-8.
    static std::vector<std::string> boxes() {
        std::vector<std::string> texts;
        for (const msgbox::Box& box : msgbox::journal())
            texts.push_back(platform::cp932ToUtf8(box.text).value_or("?"));
        return texts;
    }
    // The bytes of the store of the form kind in work ("" when it has none).
    static std::string storeBytes() {
        const std::optional<std::string> path = platform::nativePath(currentStorePath());
        return path && std::filesystem::exists(*path) ? testsupport::readFile(*path)
                                                      : std::string();
    }

    template <typename T>
    T* find(const char* name) const {
        return screen_->template findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks a button after making sure it can be clicked.
    void press(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The presses of a button that leave the keyboard where it is, unlike a
    // click of the mouse: the program's (QAbstractButton::click()) and a
    // screen reader's press action (an animated click).
    enum class InPlace { Click, ScreenReader };
    // Presses a usable button so; returns once its click has run.
    void pressInPlace(const char* name, InPlace way) {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        if (way == InPlace::Click) return button->click();
        const QSignalSpy clicked(button, &QAbstractButton::clicked);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible != nullptr && accessible->actionInterface() != nullptr) << name;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked.count() == 1; })) << name;
    }

    // Clicks `button` with the boxes shown as the program shows them: the
    // box it brings up takes the keyboard and is answered by `answer` typed
    // there; then the form has the keyboard back, as the window manager
    // gives it once the box has gone. The boxes' texts.
    std::vector<std::string> pressAndAnswerBox(const char* button, Qt::Key answer) {
        const ShownBoxes shown;
        msgbox::clearJournal();
        QObject steps;
        onModalWhile(steps, "msgBox", [answer](QWidget& box) {
            EXPECT_TRUE(activated(box));
            EXPECT_TRUE(typeKey(answer));
        });
        press(button);
        EXPECT_TRUE(activated(*screen_));
        return boxes();
    }
    // The keyboard in the grid on its cell (`col`, `row`), where `typed` and
    // Return then go; the cell's text afterwards.
    static QString typedInto(grid::GridControl& grid, int col, int row, const QString& typed) {
        EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(grid.activeCol(), col);
        EXPECT_EQ(grid.activeRow(), row);
        for (const QChar key : typed) EXPECT_TRUE(typeKey(static_cast<Qt::Key>(key.unicode())));
        EXPECT_TRUE(typeKey(Qt::Key_Return));
        return grid.text(col, row);
    }

    // The form in work as the second of three a search listed, its insurer
    // holding three registered forms of the kind `form` counts.
    static void listAsSecondOfThree(rec::KnrKindCounts rec::KnrTblRec::*form) {
        ProgramState& s = state();
        s.SelectedKeyPos = 2;
        s.SelectedKeyCount = 3;
        s.KnrTable.size(1);
        s.KnrTable.count = 1;
        (s.KnrTable.rows[0].*form).records = 3;
    }

    // One Tab walk: the work mode, the buttons pressed after opening and the
    // controls Tab then visits in turn.
    struct TabWalk {
        WorkMode mode;
        QStringList pressed;
        QStringList order;
    };
    // Each walk on the screen `openIn(mode)` opens afresh with its form in
    // work: Tab must visit the walk's order, and Shift+Tab back; so too
    // after each of `screenTrips` trips of the window to a laptop's screen
    // and back (walksThroughScreenTrips).
    template <typename OpenIn>
    void expectTabWalks(std::span<const TabWalk> walks, OpenIn openIn, int screenTrips = 0) {
        for (const TabWalk& walk : walks) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << walk.mode << " " << walk.pressed.join(' ').toStdString());
            Screen& screen = openIn(walk.mode);
            ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
            for (const QString& button : walk.pressed) press(button.toLatin1().constData());
            EXPECT_TRUE(screenTrips == 0
                            ? ostrand::test::walksInOrder(screen, walk.order)
                            : walksThroughScreenTrips(screen, walk.order, screenTrips));
        }
    }

    // In each work mode that shows the form, the screen `openIn(mode)` opens
    // afresh announces its heading and a name for every control.
    template <typename OpenIn>
    void expectEveryModeAnnounced(OpenIn openIn) {
        for (const WorkMode mode :
             {WorkMode::New, WorkMode::Modify, WorkMode::Delete, WorkMode::Inquiry}) {
            SCOPED_TRACE(mode);
            Screen& screen = openIn(mode);
            EXPECT_TRUE(ostrand::test::announcesEveryControl(screen, QStringLiteral("調査票登録")));
            screen.hide();
        }
    }

    // The new form `openNew()` opens on each test screen. On the desk's the
    // window is the form's `designed` size, centred, with the heading and
    // the buttons "登　録" and "戻る" where the screen's control table
    // `rows` places them. On the laptop's the window lies inside the
    // screen's available area with the heading in sight; Tab brings
    // "★エラーチェック★" into sight and, after the check run that enables
    // it, "登　録", then "戻る"; the scroll bars at their ends bring the
    // button row into sight, back at their starts the heading; a click on
    // the part of "戻る" in sight there closes the screen.
    template <typename OpenNew>
    void expectFitsTestScreens(std::span<const ui::ControlRow> rows, QSize designed,
                               OpenNew openNew) {
        using ostrand::test::whollyInSight;
        QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
        QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
        if (laptop == nullptr || desk == nullptr) GTEST_SKIP() << "not on the test screens";
        const auto shownOn = [this, &openNew](QScreen& display) -> Screen* {
            openOn_ = &display;
            Screen& screen = openNew();
            openOn_ = nullptr;
            EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
            screen.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
            return screen.firstDisplayOk() ? &screen : nullptr;
        };
        const char* const buttonRow[] = {"cmdSave", "cmdCancel"};
        {
            SCOPED_TRACE("desk");
            Screen* screen = shownOn(*desk);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->size(), designed);
            EXPECT_EQ(screen->template findChild<QScrollArea*>(), nullptr);
            const QPoint offCentre =
                screen->frameGeometry().center() - desk->availableGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 2) << testing::PrintToString(offCentre);
            for (const char* name : {"lblTitle", "cmdSave", "cmdCancel"}) {
                const auto row = std::ranges::find_if(rows, [name](const ui::ControlRow& r) {
                    return std::string_view(r.name) == name;
                });
                ASSERT_NE(row, rows.end()) << name;
                auto* control = find<QWidget>(name);
                EXPECT_EQ(control->parentWidget(), screen) << name;
                EXPECT_EQ(control->pos(), QPoint(ui::px(row->left), ui::px(row->top))) << name;
                EXPECT_TRUE(whollyInSight(*control));
            }
        }
        {
            SCOPED_TRACE("laptop");
            Screen* screen = shownOn(*laptop);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(laptop->availableGeometry().contains(screen->frameGeometry()))
                << testing::PrintToString(screen->frameGeometry());
            EXPECT_TRUE(whollyInSight(*find<QWidget>("lblTitle")));
            ASSERT_TRUE(ostrand::test::tabTo(QStringLiteral("cmdChk")));
            EXPECT_TRUE(whollyInSight(*find<QWidget>("cmdChk")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            for (const char* name : buttonRow) {
                ASSERT_TRUE(ostrand::test::tabTo(QString::fromLatin1(name))) << name;
                EXPECT_TRUE(whollyInSight(*find<QWidget>(name)));
            }
            auto* area = screen->template findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            const auto scrollTo = [area](bool end) {
                for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                    bar->setValue(end ? bar->maximum() : bar->minimum());
            };
            scrollTo(true);
            for (const char* name : buttonRow) EXPECT_TRUE(whollyInSight(*find<QWidget>(name)));
            scrollTo(false);
            EXPECT_TRUE(whollyInSight(*find<QWidget>("lblTitle")));
            // With the focus elsewhere, a click on the part of "戻る" in
            // sight closes the screen: the view does not scroll the button
            // away under the pointer.
            auto* back = find<QWidget>("cmdCancel");
            QTest::keyClick(back, Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), back);
            scrollTo(false);
            const QPoint inSight = back->mapTo(screen, QPoint(back->width() / 2, 3));
            ASSERT_TRUE(
                area->viewport()->rect().contains(area->viewport()->mapFrom(screen, inSight)));
            QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, Qt::NoModifier, inSight);
            EXPECT_TRUE(screen->isHidden());
        }
    }

    // The new form `openNew()` opens on the desk's test screen follows its
    // window from screen to screen, keeping the focus where it was: moved
    // to the laptop's, it scrolls inside a window that lies, framed, inside
    // that screen's available area, the focus in sight; back on the
    // desk's, it is the form as designed again, the controls at their
    // places in the window and Tab going on from the focus in their order.
    template <typename OpenNew>
    void expectFollowsTestScreens(QSize designed, OpenNew openNew) {
        using ostrand::test::whollyInSight;
        QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
        QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
        if (laptop == nullptr || desk == nullptr) GTEST_SKIP() << "not on the test screens";
        openOn_ = desk;
        Screen& screen = openNew();
        openOn_ = nullptr;
        ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        ASSERT_EQ(screen.size(), designed);
        ASSERT_TRUE(ostrand::test::tabTo(QStringLiteral("cmdChk")));
        QWidget* const focused = QApplication::focusWidget();
        const auto lastPlace = [&screen](const QScreen& display) {
            return QTest::qWaitFor(
                [&] { return display.availableGeometry().contains(screen.frameGeometry()); });
        };
        {
            SCOPED_TRACE("to the laptop");
            screen.windowHandle()->setScreen(laptop);
            EXPECT_NE(screen.template findChild<QScrollArea*>(), nullptr);
            EXPECT_TRUE(lastPlace(*laptop)) << testing::PrintToString(screen.frameGeometry());
            EXPECT_EQ(QApplication::focusWidget(), focused);
            EXPECT_TRUE(whollyInSight(*focused));
        }
        {
            SCOPED_TRACE("back to the desk");
            screen.windowHandle()->setScreen(desk);
            EXPECT_EQ(screen.template findChild<QScrollArea*>(), nullptr);
            EXPECT_EQ(screen.size(), designed);
            EXPECT_TRUE(lastPlace(*desk)) << testing::PrintToString(screen.frameGeometry());
            EXPECT_EQ(focused->parentWidget(), &screen);
            EXPECT_EQ(QApplication::focusWidget(), focused);
            EXPECT_TRUE(ostrand::test::tabTo(QStringLiteral("cmdCancel")));
        }
    }

    // The typing in the cell (`col`, `row`) of the grid `gridOf(screen)` of
    // the new form `openNew()` opens goes on through a move of its window
    // between the test screens, the form going from fixed to scrolled or
    // back. The cell is reached in each way a clerk reaches it: clicked,
    // clicked from the check button, left by Tab and come back to by
    // Shift+Tab, or left by Return and clicked again; then typed into
    // (after F2, after F2 and End, straight away, or not at all); the
    // window moves, alone or while another program has the keyboard, and
    // the same cell is current with the keyboard, its editor holding what
    // was typed with the cursor after it; more typing and Return store the
    // whole of it in the cell.
    template <typename OpenNew, typename GridOf>
    void expectTypingGoesOnThroughScreenChanges(OpenNew openNew, GridOf gridOf, int col, int row) {
        QScreen* laptop = ostrand::test::testScreen(ostrand::test::kLaptopScreen);
        QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
        if (laptop == nullptr || desk == nullptr) GTEST_SKIP() << "not on the test screens";
        enum class WayIn { Click, ClickFromCheckButton, TabBack, ReturnAndClickBack };
        const std::pair<WayIn, const char*> waysIn[] = {
            {WayIn::Click, "a click"},
            {WayIn::ClickFromCheckButton, "a click from the check button"},
            {WayIn::TabBack, "Tab away and Shift+Tab back"},
            {WayIn::ReturnAndClickBack, "Return away and a click back"},
        };
        struct Typing {
            const char* what;
            std::vector<Qt::Key> keys;  // pressed before typing
            const char* before;         // typed before the change
            const char* after;          // typed after it, before Return
        };
        const Typing typings[] = {
            {"F2 then a digit", {Qt::Key_F2}, "1", "5"},
            {"F2 and End, nothing typed", {Qt::Key_F2, Qt::Key_End}, "", "4"},
            {"digits", {}, "12", "3"},
            {"nothing", {}, "", "7"},
        };
        const auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
        };
        struct Move {
            QScreen* from;
            QScreen* to;
            bool otherProgramMeanwhile;
        };
        const Move moves[] = {{desk, laptop, false},
                              {laptop, desk, false},
                              {desk, laptop, true},
                              {laptop, desk, true}};
        for (const auto& [from, to, otherProgramMeanwhile] : moves) {
            for (const auto& [way, wayName] : waysIn) {
                for (const Typing& typing : typings) {
                    SCOPED_TRACE(
                        testing::Message()
                        << from->name().toStdString() << " to " << to->name().toStdString()
                        << (otherProgramMeanwhile ? " while another program is active" : "")
                        << ", in by " << wayName << ": " << typing.what);
                    openOn_ = from;
                    Screen& screen = openNew();
                    openOn_ = nullptr;
                    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
                    screen.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
                    grid::GridControl& g = gridOf(screen);
                    QTableView* view = g.view();
                    const auto clickCell = [&] {
                        if (auto* area = screen.template findChild<QScrollArea*>())
                            area->ensureWidgetVisible(&g);
                        QTest::mouseClick(
                            view->viewport(), Qt::LeftButton, {},
                            view->visualRect(g.model()->index(row - 1, col - 1)).center());
                    };
                    if (way == WayIn::ClickFromCheckButton)
                        find<QWidget>("cmdChk")->setFocus(Qt::TabFocusReason);
                    clickCell();
                    if (way == WayIn::TabBack) {
                        key(Qt::Key_Tab);
                        ASSERT_FALSE(g.activeCol() == col && g.activeRow() == row);
                        key(Qt::Key_Backtab, Qt::ShiftModifier);
                    } else if (way == WayIn::ReturnAndClickBack) {
                        key(Qt::Key_Return);
                        ASSERT_FALSE(g.activeCol() == col && g.activeRow() == row);
                        clickCell();
                    }
                    ASSERT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
                    ASSERT_EQ(g.activeCol(), col);
                    ASSERT_EQ(g.activeRow(), row);
                    for (const Qt::Key pressed : typing.keys) key(pressed);
                    QTest::keyClicks(QApplication::focusWidget(),
                                     QString::fromLatin1(typing.before));

                    QWindow otherProgram;
                    if (otherProgramMeanwhile) {
                        otherProgram.show();
                        otherProgram.requestActivate();
                        ASSERT_TRUE(QTest::qWaitFor(
                            [] { return QApplication::activeWindow() == nullptr; }));
                    }
                    screen.windowHandle()->setScreen(to);
                    if (otherProgramMeanwhile) {
                        otherProgram.hide();
                        screen.activateWindow();
                        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
                    }
                    ASSERT_EQ(screen.template findChild<QScrollArea*>() != nullptr, to == laptop);
                    EXPECT_EQ(g.activeCol(), col);
                    EXPECT_EQ(g.activeRow(), row);
                    EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
                    EXPECT_TRUE(g.isEditing());
                    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    ASSERT_NE(editor, nullptr);
                    const QString before = QString::fromLatin1(typing.before);
                    EXPECT_EQ(editor->text(), before);
                    EXPECT_EQ(editor->cursorPosition(), before.size());

                    QTest::keyClicks(QApplication::focusWidget(),
                                     QString::fromLatin1(typing.after));
                    key(Qt::Key_Return);
                    EXPECT_EQ(g.text(col, row), before + QString::fromLatin1(typing.after));
                }
            }
        }
    }

    // What a reader of the form makes of the typing in the cell (`col`,
    // `row`) of the grid `gridOf(screen)` while the cell's editor is still
    // open: the same as after Return, the cell left with what the form
    // writes on leaving it. The form `openStorable()` opens is one that may
    // be stored as it stands; it is checked (so that 登　録 is usable), the
    // cell clicked and `typed` typed there, then the form is closed by 戻る
    // or by its window's close (QWidget::close(), or the window system's
    // close event), with the form active or while another window has the
    // keyboard; or ★エラーチェック★ or 登　録 is clicked while another window
    // has the keyboard, the click reaching the form before it is active
    // again; or they are pressed with the keyboard left in the cell, as the
    // program or an assistive technology presses a button, the focus never
    // leaving the cell before a press. The question and the confirmation
    // are answered はい. The boxes shown, the store's bytes and the record
    // in memory, and that record once the keyboard has left the cell of a
    // form still shown, must be those of the same steps with Return typed
    // after `typed`, which differ from those of the same steps with nothing
    // typed.
    template <typename OpenStorable, typename GridOf>
    void expectTypingInAnOpenCellIsRead(OpenStorable openStorable, GridOf gridOf, int col, int row,
                                        const char* typed) {
        enum class Act { Back, Close, WindowSystemClose, Check, Register, CheckThenRegister };
        struct Case {
            const char* what;
            Act act;
            bool otherWindowMeanwhile;
            std::optional<InPlace> inPlace = std::nullopt;  // else clicked by the mouse
        };
        const Case cases[] = {
            {"戻る clicked", Act::Back, false},
            {"QWidget::close()", Act::Close, false},
            {"the window system's close", Act::WindowSystemClose, false},
            {"QWidget::close() while another window has the keyboard", Act::Close, true},
            {"the window system's close while another window has the keyboard",
             Act::WindowSystemClose, true},
            {"★エラーチェック★ clicked while another window has the keyboard", Act::Check, true},
            {"登　録 clicked while another window has the keyboard", Act::Register, true},
            {"★エラーチェック★ pressed by click()", Act::Check, false, InPlace::Click},
            {"登　録 pressed by click()", Act::Register, false, InPlace::Click},
            {"★エラーチェック★ then 登　録 pressed by a screen reader", Act::CheckThenRegister,
             false, InPlace::ScreenReader},
        };
        struct Outcome {
            std::vector<std::string> boxes;
            std::string store;
            std::string record;
            std::string afterLeaving;
            bool closed;
            bool operator==(const Outcome&) const = default;
        };
        enum class Typing { None, Finished, EditorOpen };
        // The stores' stamps the same in every run.
        setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
        const auto run = [&](const Case& c, Typing typing) -> Outcome {
            Screen& screen = openStorable();
            EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
            screen.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
            press("cmdChk");
            grid::GridControl& g = gridOf(screen);
            QTableView* view = g.view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(g.model()->index(row - 1, col - 1)).center());
            const QString before = g.text(col, row);
            EXPECT_NE(before, QString::fromLatin1(typed));
            if (typing != Typing::None)
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            if (typing == Typing::Finished)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (typing == Typing::EditorOpen) {
                const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                EXPECT_TRUE(editor != nullptr && editor->text() == QString::fromLatin1(typed));
                EXPECT_EQ(g.text(col, row), before);
            }
            QWindow otherWindow;
            if (c.otherWindowMeanwhile) {
                otherWindow.show();
                otherWindow.requestActivate();
                EXPECT_TRUE(
                    QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
            }
            QWidget* const typingIn = QApplication::focusWidget();
            const QSignalSpy focusMoves(qApp, &QApplication::focusChanged);
            const auto pressButton = [&](const char* name) {
                if (!c.inPlace) return press(name);
                // Return sends the keyboard on, maybe to another grid.
                ASSERT_TRUE(typingIn != nullptr &&
                            (typing == Typing::Finished ? screen.isAncestorOf(typingIn)
                                                        : g.isAncestorOf(typingIn)));
                ASSERT_EQ(QApplication::focusWidget(), typingIn) << name;
                ASSERT_EQ(focusMoves.count(), 0) << name;
                pressInPlace(name, *c.inPlace);
            };
            msgbox::clearJournal();
            msgbox::scriptAnswers({msgbox::AnswerYes});
            switch (c.act) {
                case Act::Back:
                    pressButton("cmdCancel");
                    break;
                case Act::Close:
                    screen.close();
                    break;
                case Act::WindowSystemClose:
                    screen.windowHandle()->close();
                    break;
                case Act::Check:
                    pressButton("cmdChk");
                    break;
                case Act::Register:
                    pressButton("cmdSave");
                    break;
                case Act::CheckThenRegister:
                    pressButton("cmdChk");
                    pressButton("cmdSave");
                    break;
            }
            const std::vector<std::string> shownBoxes = boxes();
            const std::string stored = storeBytes();
            const std::string record = currentRecordLine(state().CurrentChosahyoKbn);
            // The keyboard leaving the cell afterwards brings nothing of the
            // typing onto the form that stays: the next new one, or the
            // checked one.
            std::string afterLeaving;
            if (!screen.isHidden()) {
                find<QWidget>("cmdCancel")->setFocus(Qt::TabFocusReason);
                EXPECT_TRUE(screen.SetData());
                afterLeaving = currentRecordLine(state().CurrentChosahyoKbn);
            }
            return {shownBoxes, stored, record, afterLeaving, screen.isHidden()};
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome finished = run(c, Typing::Finished);
            EXPECT_NE(finished, run(c, Typing::None));
            const Outcome open = run(c, Typing::EditorOpen);
            EXPECT_EQ(open.boxes, finished.boxes);
            EXPECT_EQ(open.store, finished.store);
            EXPECT_EQ(open.record, finished.record);
            EXPECT_EQ(open.afterLeaving, finished.afterLeaving);
            EXPECT_EQ(open.closed, finished.closed);
            if (c.act == Act::Back || c.act == Act::Close || c.act == Act::WindowSystemClose) {
                EXPECT_TRUE(finished.closed);
                // The question whether to store the changes, as the
                // installation's message table words it.
                ASSERT_EQ(finished.boxes.size(), 1u);
                EXPECT_NE(finished.boxes[0].find("変更箇所"), std::string::npos);
                EXPECT_FALSE(finished.store.empty());
            }
        }
        unsetenv("TZSYS_FIXED_TIME");
    }

    // A close that the store stops after its question was answered はい
    // leaves the cursor where the close found it. The form `openStorable()`
    // opens is one that may be stored as it stands; the cell (`col`, `row`)
    // of the grid `gridOf(screen)` is clicked and `typed` typed there, no
    // Return; the window system closes the form, with the form active or
    // while another window has the keyboard, and the question whether to
    // store the changes is answered by a click on はい. Then the store stops:
    // another program holds it and ｢中止｣ is clicked on its waiting notice,
    // or another program has changed the basic settings and their box is
    // answered by Return. Nothing is stored; once the form is active again
    // the cell is current with its editor holding the typing, the caret
    // after it, and 5 and Return give the cell what typing on without the
    // close gives.
    template <typename OpenStorable, typename GridOf>
    void expectTypingGoesOnAfterAStoppedClose(OpenStorable openStorable, GridOf gridOf, int col,
                                              int row, const char* typed) {
        enum class Stop { Notice, SettingsChanged };
        struct Case {
            const char* what;
            Stop stop;
            bool otherWindowMeanwhile;
        };
        const Case cases[] = {
            {"｢中止｣ on the waiting notice", Stop::Notice, false},
            {"｢中止｣ on the waiting notice, closed while another window has the keyboard",
             Stop::Notice, true},
            {"the settings changed meanwhile", Stop::SettingsChanged, false},
            {"the settings changed meanwhile, closed while another window has the keyboard",
             Stop::SettingsChanged, true},
        };
        const ShownBoxes shown;
        const QString typing = QString::fromLatin1(typed);
        const auto typeOn = [](const QString& keys) {
            for (const QChar key : keys) EXPECT_TRUE(typeKey(static_cast<Qt::Key>(key.unicode())));
        };
        const auto typedIn = [&](Screen& screen) -> grid::GridControl& {
            EXPECT_TRUE(activated(screen));
            grid::GridControl& g = gridOf(screen);
            QTableView* view = g.view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(g.model()->index(row - 1, col - 1)).center());
            typeOn(typing);
            return g;
        };
        QString typedOn;
        {
            grid::GridControl& g = typedIn(openStorable());
            typeOn(QStringLiteral("5"));
            EXPECT_TRUE(typeKey(Qt::Key_Return));
            typedOn = g.text(col, row);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Screen& screen = openStorable();
            grid::GridControl& g = typedIn(screen);
            const std::string stored = storeBytes();
            const std::string ini = state().IniFilePath;
            const std::string year = state().Settings["VAL_NENDO"];
            platform::FileLock otherProgram;
            if (c.stop == Stop::Notice) {
                ASSERT_TRUE(otherProgram.acquire(platform::nativePath(currentStorePath()).value()));
            } else {
                ASSERT_TRUE(vn_WriteIni(ini, "VAL", "VAL_NENDO", year == "01" ? "02" : "01"));
            }
            QWindow otherWindow;
            if (c.otherWindowMeanwhile) {
                otherWindow.show();
                otherWindow.requestActivate();
                ASSERT_TRUE(
                    QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
            }
            msgbox::clearJournal();
            QObject steps;
            bool stopped = false;
            onModalWhile(steps, "msgBox", [&](QWidget& question) {
                ASSERT_TRUE(activated(question));
                onModalWhile(steps, c.stop == Stop::Notice ? "waitBox" : "msgBox",
                             [&](QWidget& box) {
                                 ASSERT_TRUE(activated(box));
                                 if (c.stop == Stop::Notice) {
                                     QTest::mouseClick(
                                         box.findChild<QPushButton*>(QStringLiteral("cmdStop")),
                                         Qt::LeftButton);
                                 } else {
                                     EXPECT_TRUE(typeKey(Qt::Key_Return));
                                 }
                                 stopped = true;
                             });
                QTest::mouseClick(static_cast<QMessageBox&>(question).button(QMessageBox::Yes),
                                  Qt::LeftButton);
            });
            screen.windowHandle()->close();
            otherProgram.release();
            if (c.stop == Stop::SettingsChanged) vn_WriteIni(ini, "VAL", "VAL_NENDO", year);
            otherWindow.hide();
            EXPECT_TRUE(stopped);
            EXPECT_EQ(boxes().size(), 2u);
            EXPECT_TRUE(screen.isVisible());
            EXPECT_EQ(storeBytes(), stored);

            ASSERT_TRUE(activated(screen));
            EXPECT_EQ(g.activeCol(), col);
            EXPECT_EQ(g.activeRow(), row);
            const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_TRUE(editor != nullptr && g.isAncestorOf(editor));
            if (editor != nullptr) {
                EXPECT_EQ(editor->text(), typing);
                EXPECT_EQ(editor->cursorPosition(), typing.size());
            }
            typeOn(QStringLiteral("5"));
            EXPECT_TRUE(typeKey(Qt::Key_Return));
            EXPECT_EQ(g.text(col, row), typedOn);
        }
    }

    // A close stopped by a required item lying in the grid of the cell the
    // clerk typed into: the cursor goes to the item, and the typed cell is
    // left as any move leaves it. The form `open()` opens may be stored as
    // it stands; the list cell `required` of `grid(screen)` is emptied, the
    // cell `typedCell` there clicked and `typed` typed, no Return; the
    // window system closes the form, the question whether to store the
    // changes is answered by a click on はい and the box asking for the
    // required item by Return. Then the form stays with the cursor on the
    // required item, and the typed cell shows `shown` with no editor left
    // on it, as after the same steps with Return typed after `typed`; with
    // the item given back and the form closed again (はい), the store holds
    // the bytes of those steps.
    struct RequiredItemStop {
        const char* what;
        std::function<Screen&()> open;
        std::function<grid::GridControl&(Screen&)> grid;
        QPoint typedCell;
        const char* typed;
        const char* shown;
        QPoint required;
        const char* asked;  // the box asking for the required item
    };
    void expectTypedCellLeftAtARequiredItemStop(std::span<const RequiredItemStop> stops) {
        const ShownBoxes shown;
        setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
        const auto answerYes = [](QWidget& question) {
            ASSERT_TRUE(activated(question));
            QAbstractButton* yes = static_cast<QMessageBox&>(question).button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr) << static_cast<QMessageBox&>(question).text().toStdString();
            QTest::mouseClick(yes, Qt::LeftButton);
        };
        struct Outcome {
            QString shown;
            std::string store;
        };
        const auto run = [this, &answerYes](const RequiredItemStop& stop,
                                            bool returnTyped) -> Outcome {
            Screen& screen = stop.open();
            EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
            EXPECT_TRUE(activated(screen));
            grid::GridControl& g = stop.grid(screen);
            const QPoint item = stop.required;
            const int given = g.comboIndex(item.x(), item.y());
            EXPECT_GE(given, 0);
            g.setComboIndex(item.x(), item.y(), -1);
            QTableView* view = g.view();
            const QModelIndex typedIndex =
                g.model()->index(stop.typedCell.y() - 1, stop.typedCell.x() - 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(typedIndex).center());
            for (const char key : std::string_view(stop.typed))
                EXPECT_TRUE(typeKey(static_cast<Qt::Key>(key)));
            if (returnTyped) {
                EXPECT_TRUE(typeKey(Qt::Key_Return));
            }

            msgbox::clearJournal();
            QObject steps;
            onModalWhile(steps, "msgBox", [&](QWidget& question) {
                onModalWhile(steps, "msgBox", [](QWidget& box) {
                    ASSERT_TRUE(activated(box));
                    EXPECT_TRUE(typeKey(Qt::Key_Return));
                });
                answerYes(question);
            });
            screen.windowHandle()->close();
            const std::vector<std::string> asked = boxes();
            EXPECT_EQ(asked.size(), 2u);
            if (asked.size() == 2u) {
                EXPECT_EQ(asked[1], stop.asked);
            }
            EXPECT_TRUE(screen.isVisible());
            EXPECT_TRUE(activated(screen));
            EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(QPoint(g.activeCol(), g.activeRow()), item);
            EXPECT_EQ(view->indexWidget(typedIndex), nullptr);
            const QString shownThen = g.text(stop.typedCell.x(), stop.typedCell.y());

            g.setComboIndex(item.x(), item.y(), given);
            msgbox::clearJournal();
            onModalWhile(steps, "msgBox", answerYes);
            screen.windowHandle()->close();
            EXPECT_EQ(boxes().size(), 1u);
            EXPECT_TRUE(screen.isHidden());
            return {shownThen, storeBytes()};
        };
        for (const RequiredItemStop& stop : stops) {
            SCOPED_TRACE(stop.what);
            const Outcome returned = run(stop, true);
            EXPECT_EQ(returned.shown, QString::fromUtf8(stop.shown));
            const Outcome open = run(stop, false);
            EXPECT_EQ(open.shown, returned.shown);
            EXPECT_EQ(open.store, returned.store);
        }
        unsetenv("TZSYS_FIXED_TIME");
    }

    std::unique_ptr<Screen> screen_;
    std::unique_ptr<testsupport::TempDir> demoCopy_;
    // The test screen the screens open on; their own screen when null.
    QScreen* openOn_ = nullptr;
};

}  // namespace ostrand::entry::test
