// The household form and the menus that lead to it as a window manager
// frames them, under Xvfb with openbox: every window, framed, lies inside
// the work area (the screen less the panels), to the device pixel, the
// menus centred in it, and the form follows the work area as it shrinks
// and grows again, the amount being typed into a cell going on through
// each change; so do the reception screen and the menu under it, the
// keyboard and what was typed staying where they were, and a box and the
// waiting notice over the menu. The work area is set through
// openbox's margins, in the
// configuration file given; the frames are read from the X server
// (xwininfo, xprop):
// household_framing <BIN folder> <picture folder> <openbox configuration>
// Prints each check and saves pictures of the whole screen; exits 1 when a
// check failed.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "FramingChecks.h"
#include "ScreenWalk.h"
#include "ScreenshotSession.h"
#include "exchange/ExchangeScreens.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "household/frmSetai.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/MessageBoxUi.h"

namespace {

using namespace ostrand;
using namespace ostrand::test::framing;

// The work area of a laptop's screen of 1280 x 720 with a panel of 29: at
// a scale of 150 % 1036 device pixels high, no whole number of pixels.
constexpr QSize kSmallArea{1280, 691};
// The work area of a laptop's screen of 1024 x 768 without a panel.
constexpr QSize kLaptopArea{1024, 768};
// The form as designed.
constexpr QSize kForm{1018, 740};

QString pictureFolder;

// The form as designed, unscrolled. At a scale of 150 % Qt asks for resize
// steps of two device pixels, which a window manager may keep to when the
// form is sized anew: a pixel of it may be lost.
bool asDesigned(const QWidget& form) {
    const QSize off = form.size() - kForm;
    return !scrolled(form) && std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1;
}

bool designedInside(const QWidget& window) { return inside(window) && asDesigned(window); }
bool scrolledInside(const QWidget& window) { return inside(window) && scrolled(window); }

void picture(const char* name) { test::framing::picture(pictureFolder, name); }

// The new form's Tab walk from "★エラーチェック★", as the form is built; the
// list button is out of use while the installation stores no household.
const QStringList kWalk{"cmdChk",   "cmdPrint", "cmdErrList", "cmdCancel", "ssSetai1",
                        "ssSetai2", "ssSetai3", "ssSetai4",   "ssSetai5"};

void checkWalk(QWidget& form, const char* what) {
    const ::testing::AssertionResult walked = test::walksInOrder(form, kWalk);
    const std::string said =
        std::string(what) + (walked ? "" : ": ") + (walked ? "" : walked.message());
    note(walked, said.c_str());
}

// The household grid's cell where an amount is typed through the changes
// of the work area.
constexpr int kTypedCol = 11;
constexpr int kTypedRow = 1;

// The cell is current in its grid, which has the keyboard, and its editor
// holds `typed` with the cursor after it.
bool typingGoesOn(const grid::GridControl& amounts, const QString& typed) {
    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return amounts.activeCol() == kTypedCol && amounts.activeRow() == kTypedRow &&
           editor != nullptr && amounts.isAncestorOf(editor) && editor->text() == typed &&
           editor->cursorPosition() == typed.size();
}

void type(const char* keys) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
}

// The form, open as designed, while the work area shrinks to a laptop's
// and grows back again: F2 and "1" typed into a cell before the first
// change, "5" before the second, "3" and Return after it; the Tab walk the
// form opened with stays.
void checkChanges(QWidget& form, const QString& configuration) {
    check(settled(form, designedInside), "the form opens as designed", form);
    picture("screen-designed");
    note(QTest::qWaitForWindowActive(&form), "the form is active");
    checkWalk(form, "Tab walks the form as opened");
    grid::GridControl& amounts = static_cast<household::frmSetai&>(form).ssSetai(1);
    QTableView* view = amounts.view();
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {},
        view->visualRect(amounts.model()->index(kTypedRow - 1, kTypedCol - 1)).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    type("1");
    setWorkArea(configuration, kSmallArea);
    check(settled(form, scrolledInside), "the form scrolls in the shrunk area", form);
    note(typingGoesOn(amounts, QStringLiteral("1")),
         "the cell typed in keeps the keyboard and its typing in the shrunk area");
    picture("screen-shrunk");
    type("5");
    setWorkArea(configuration, {});
    check(settled(form, designedInside), "the form is as designed in the area grown back", form);
    note(typingGoesOn(amounts, QStringLiteral("15")),
         "the cell typed in keeps the keyboard and its typing in the area grown back");
    type("3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    note(amounts.text(kTypedCol, kTypedRow) == QStringLiteral("153"),
         "the cell holds what was typed through the changes");
    checkWalk(form, "Tab walks the form as opened in the area grown back");
}

// The insurer menu, opened and closed again and again.
void checkMenus() {
    nav::frmConfig config([] {});
    for (int i = 0; i < 10; ++i) {
        nav::frmMenu menu(&config);
        menu.show();
        check(settled(menu, [](const QWidget& shown) { return inside(shown) && centred(shown); }),
              "the insurer menu lies centred in the area", menu);
    }
}

// A new form from the insurer menu in the work area `area`, the work area
// then shrunk to a laptop's and grown back while an amount is typed into a
// cell. False when the form was not reached.
bool checkForm(test::ScreenshotSession& session, QSize area, const QString& configuration) {
    bool reached = false;
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    test::click(&menu, "optList1");
    test::onModal("frmSagyoKbn", [&](QWidget* work) {
        test::onModal("frmSetai", [&](QWidget* form) {
            reached = true;
            if (area.isEmpty()) {
                checkChanges(*form, configuration);
            } else {
                check(settled(*form, scrolledInside), "the form opens scrolling in the area",
                      *form);
                picture("screen-scrolled");
                checkWalk(*form, "Tab walks the scrolling form as the designed one");
            }
            session.save(*form, area.isEmpty() ? "frmSetai-designed" : "frmSetai-scrolled");
            // The form typed in asks whether to store it before it is left:
            // no.
            if (area.isEmpty()) msgbox::scriptAnswers({msgbox::AnswerNo});
            test::click(form, "cmdCancel");
            if (area.isEmpty()) {
                note(msgbox::journal().size() == 1,
                     "leaving the form typed in asks whether to store it");
                msgbox::clearJournal();
            }
            QTimer::singleShot(50, work, [work] { test::click(work, "cmdCancel"); });
        });
        test::click(work, "cmdSagyo0");
    });
    test::click(&menu, "cmdMenu0");
    return reached;
}

// The reception screen, opened from the insurer menu in the whole screen
// with a folder typed into its box, while the work area shrinks to a
// laptop's and grows back: the screen and the menu under it lie inside the
// shrunk area, the box keeping the keyboard and what was typed; in the
// area grown back, where they fit, neither moves. False when the screen
// was not reached.
bool checkReception(const QString& configuration) {
    bool reached = false;
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    test::click(&menu, "optList1");
    test::onModal("frmDataAccept", [&](QWidget* reception) {
        reached = true;
        check(settled(*reception, inside), "the reception opens inside the area", *reception);
        note(QTest::qWaitForWindowActive(reception), "the reception is active");
        auto* box = reception->findChild<QLineEdit*>(QStringLiteral("txtIn"));
        box->setFocus(Qt::TabFocusReason);
        type("/tmp");
        const auto typingGoesOn = [box] {
            return QApplication::focusWidget() == box && box->text() == QStringLiteral("/tmp");
        };
        setWorkArea(configuration, kLaptopArea);
        check(settled(*reception, inside), "the reception follows the shrunk area", *reception);
        check(settled(menu, inside), "the menu under it follows the shrunk area", menu);
        note(typingGoesOn(), "the box keeps the keyboard and what was typed");
        picture("reception-shrunk");
        const QRect receptionShrunk = framed(*reception);
        const QRect menuShrunk = framed(menu);
        setWorkArea(configuration, {});
        QCoreApplication::processEvents();
        check(framed(*reception) == receptionShrunk,
              "the reception stays where it is in the area grown back", *reception);
        check(framed(menu) == menuShrunk, "the menu stays where it is in the area grown back",
              menu);
        note(typingGoesOn(), "the box keeps the keyboard and what was typed");
        test::click(reception, "cmdCancel");
    });
    test::click(&menu, "cmdMenu3");
    return reached;
}

// A box and the waiting notice, each up over the insurer menu opened in
// the whole screen, with the keyboard on its button, while the work area
// shrinks to a laptop's: the box and the menu lie inside the shrunk area,
// the box whole and its button keeping the keyboard.
void checkBoxes(const QString& configuration) {
    using MakeBox = std::function<std::unique_ptr<QMessageBox>(QWidget*)>;
    const msgbox::Box shown{state().PG_NAME,
                            sjis(u8"印刷システムが応答しません。プリンタには印刷できません"),
                            msgbox::Exclamation};
    struct Round {
        const char* what;
        const char* picture;
        MakeBox make;
    };
    const Round rounds[] = {
        {"box", "box-shrunk", [&](QWidget* menu) { return ui::buildMessageBox(shown, menu); }},
        {"waiting notice", "waiting-notice-shrunk",
         [&](QWidget* menu) {
             return ui::buildWaitBox(
                 shown, [] { return false; }, menu);
         }},
    };
    for (const Round& r : rounds) {
        std::printf("the %s\n", r.what);
        nav::frmConfig config([] {});
        nav::frmMenu menu(&config);
        menu.show();
        check(settled(menu, inside), "the menu opens inside the area", menu);
        const std::unique_ptr<QMessageBox> made = r.make(&menu);
        QMessageBox& box = *made;
        box.show();
        // Qt places a dialog over the window it was opened from.
        const auto overTheMenu = [&menu](const QWidget& shown) {
            return inside(shown) && framed(menu).contains(framed(shown).center());
        };
        check(settled(box, overTheMenu), "it opens inside the area over the menu", box);
        box.activateWindow();
        // Not qWaitForWindowActive: Qt counts a dialog active already while
        // the window it was opened from still has the keyboard.
        note(QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; },
                             kSettleLimitMs),
             "it is active");
        QWidget* const button = QApplication::focusWidget();
        const QSize whole = framed(box).size();
        std::printf("it reaches past the area to come: %s\n",
                    QRect(QPoint(), kLaptopArea).contains(framed(box)) ? "no" : "yes");
        setWorkArea(configuration, kLaptopArea);
        check(settled(box, inside), "it follows the shrunk area", box);
        check(settled(menu, inside), "the menu under it follows the shrunk area", menu);
        note(framed(box).size() == whole, "it is whole");
        note(button != nullptr && QApplication::focusWidget() == button,
             "its button keeps the keyboard");
        picture(r.picture);
        box.hide();
        setWorkArea(configuration, {});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: household_framing <BIN folder> <picture folder> <openbox "
                     "configuration>\n");
        return 1;
    }
    test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started()) return 1;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    const QString configuration = QString::fromLocal8Bit(argv[3]);
    household::registerHouseholdScreens();
    exchange::registerExchangeScreens();

    setWorkArea(configuration, {});
    bool reached = checkForm(session, {}, configuration);
    setWorkArea(configuration, kSmallArea);
    reached = checkForm(session, kSmallArea, configuration) && reached;
    checkMenus();
    setWorkArea(configuration, {});
    const bool receptionReached = checkReception(configuration);
    checkBoxes(configuration);
    if (!reached) std::fprintf(stderr, "the household screen was not reached from the menu\n");
    if (!receptionReached) std::fprintf(stderr, "the reception was not reached from the menu\n");
    reached = reached && receptionReached;
    return session.finish(reached && test::framing::allHeld());
}
