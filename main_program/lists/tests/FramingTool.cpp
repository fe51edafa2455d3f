// The registered-form list and the search of the household forms as a
// window manager frames them, under Xvfb with openbox (FramingChecks.h),
// opened from the insurer menu on an installation storing the demo's
// household samples. The list, open as designed on the whole screen,
// follows the work area as it shrinks to that of a laptop's screen of
// 1366 x 768 less a panel of 40 and grows back: in the shrunk area it lies
// inside, to the device pixel, scrolling where it does not fit, with its
// heading in sight and its buttons brought into sight by the scroll bars;
// the view follows the cursor moved down the rows by ↓; grown back, it is
// as designed again. Where it scrolls in the shrunk area, ↑ or PgUp on the
// first row and ↓ or PgDn on the last leave the view where it is, and the
// title bar's maximise (asked twice) maximises it inside the area, filling
// it as far as the window may grow, and the restore brings it back where
// it was fitted.
// The search opened in the shrunk area lies inside it the same way, and a
// click on its 戻る closes it. So does the submission screen, which Qt
// places over the menu, opened before the window manager has framed the
// menu, with no scroll bar across where its width fits.
// lists_framing <BIN folder> <picture folder> <openbox configuration>
// Prints each check and saves pictures of the whole screen; exits 1 when a
// check failed.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FramingChecks.h"
#include "OpenboxScreen.h"
#include "ScreenWalk.h"
#include "ScreenshotSession.h"
#include "WindowManagerRequests.h"
#include "exchange/ExchangeScreens.h"
#include "grid/GridControl.h"
#include "lists/ListScreens.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenLook.h"

namespace {

using namespace ostrand;
using namespace ostrand::test::framing;

// The work area of a laptop's screen of 1366 x 768 less a panel of 40, in
// device pixels.
constexpr QSize kLaptopDeviceArea{1366, 728};
// The screens as designed.
constexpr QSize kList{ui::px(7605), ui::px(9525)};
constexpr QSize kSearch{ui::px(7605), ui::px(9105)};

QString pictureFolder;

void picture(const char* name) { test::framing::picture(pictureFolder, name); }

// Whether the screen as designed, framed as `opener` is, fits the work
// area of the screen.
bool fitsAsDesigned(QSize designed, const QWidget& opener) {
    const QMargins frame = opener.windowHandle()->frameMargins();
    const QSize area = opener.screen()->availableGeometry().size();
    const QSize framed = designed.grownBy(frame);
    return framed.width() <= area.width() && framed.height() <= area.height();
}

// The window as designed, inside the work area; or, where that does not
// fit, scrolling inside it, which it fills all but a pixel. At a scale of 150 %
// Qt asks for resize steps of two device pixels, which a window manager
// may keep to when the window is sized anew: a pixel of it may be lost.
auto fittedTo(QSize designed, const QWidget& opener) {
    const bool fits = fitsAsDesigned(designed, opener);
    return [designed, fits](const QWidget& window) {
        const QSize off = window.size() - designed;
        const bool asDesigned = std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1;
        return fits ? inside(window) && !scrolled(window) && asDesigned
                    : inside(window) && scrolled(window);
    };
}

// The heading in sight at the start of the view; the buttons named in
// sight once the scroll bars are at their ends. Pictures of both.
void checkReach(QWidget& window, const char* name, std::initializer_list<const char*> buttons) {
    test::scrollWindow(window, false);
    note(test::whollyInSight(*window.findChild<QWidget*>(QStringLiteral("lblTitle"))),
         "its heading is in sight at the start");
    picture((std::string(name) + "-start").c_str());
    test::scrollWindow(window, true);
    for (const char* button : buttons) {
        const auto inSight = test::whollyInSight(*window.findChild<QWidget*>(button));
        note(inSight, (std::string(button) + " is in sight at the end" +
                       (inSight ? "" : std::string(": ") + inSight.message()))
                          .c_str());
    }
    picture((std::string(name) + "-end").c_str());
}

// Whether the window is maximised, as the program hears it.
bool maximised(const QWidget& window) { return window.windowState() & Qt::WindowMaximized; }

// The window's frame once the window manager has put it in the state
// asked for (maximised or not) and it stands still; empty when it does not
// within the limit.
QRect stillIn(QWidget& window, bool maximise) {
    const bool reached =
        QTest::qWaitFor([&] { return maximised(window) == maximise; }, kSettleLimitMs);
    return reached ? test::stillFrameOnXServer(window, kSettleLimitMs) : QRect();
}

// The title bar's maximise, asked twice, each time restored: maximised,
// the window lies inside the work area, filling it as far as it may grow;
// restored, it stands where it was fitted.
void checkMaximise(QWidget& window) {
    const QRect fitted = test::stillFrameOnXServer(window, kSettleLimitMs);
    for (const char* time : {"first", "second"}) {
        test::askWindowManagerToMaximise(window, true);
        const QRect grown = stillIn(window, true);
        check(!grown.isEmpty() && maximised(window) && fillsArea(window),
              (std::string("maximised the ") + time +
               " time, it fills the work area as far as it may grow")
                  .c_str(),
              window);
        picture((std::string("list-maximised-") + time).c_str());
        test::askWindowManagerToMaximise(window, false);
        const QRect restored = stillIn(window, false);
        check(
            !restored.isEmpty() && restored == fitted && inside(window),
            (std::string("restored the ") + time + " time, it stands where it was fitted").c_str(),
            window);
    }
}

// A click through the window on its button, where the clerk clicks it.
void clickInWindow(QWidget& window, const char* name) {
    auto* button = window.findChild<QWidget*>(QString::fromLatin1(name));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      button->mapTo(&window, button->rect().center()));
}

// The cursor, on the first row clicked, moved down every row of the list
// by ↓: the view follows it, each row it comes to in sight.
void checkCursorFollowed(QWidget& window) {
    const auto& list = *window.findChild<grid::GridControl*>(QStringLiteral("ssList"));
    const QTableView& rows = *list.view();
    test::scrollWindow(window, false);
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, {},
        rows.viewport()->mapTo(&window, rows.visualRect(list.model()->index(0, 0)).center()));
    std::string unseen;
    for (int row = 2; row <= list.maxRows(); ++row) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        if (!test::whollyInSight(*rows.viewport(), rows.visualRect(rows.currentIndex())))
            unseen += " " + std::to_string(list.activeRow());
    }
    note(list.activeRow() == list.maxRows() && unseen.empty(),
         ("the view follows the cursor down the list" +
          (unseen.empty() ? std::string() : ": rows out of sight:" + unseen))
             .c_str());
    picture("list-cursor-down");
}

// ↑ and PgUp on the list's first row, ↓ and PgDn on its last: the view
// stays where it is.
void checkKeysAtTheEnds(QWidget& window) {
    auto& list = *window.findChild<grid::GridControl*>(QStringLiteral("ssList"));
    const auto held = test::keysAtTheEndsLeaveTheView(*list.view(), 0);
    note(held, ("keys at the list's ends leave the view" +
                (held ? std::string() : std::string(": ") + held.message()))
                   .c_str());
}

// The list opened from the menu in the whole screen, while the work area
// shrinks to the laptop's and grows back. False when it was not reached.
bool checkList(const QString& configuration) {
    bool reached = false;
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    check(settled(menu, inside), "the menu opens inside the area", menu);
    test::click(&menu, "optList1");
    test::onModal("frmList", [&](QWidget* list) {
        reached = true;
        check(settled(*list, fittedTo(kList, menu)), "the list opens as designed", *list);
        picture("list-designed");
        setDeviceWorkArea(configuration, kLaptopDeviceArea);
        check(settled(*list, fittedTo(kList, menu)),
              "the list lies inside the shrunk area, scrolling where it does not fit", *list);
        checkReach(*list, "list-shrunk", {"cmdPrint", "picPrint", "cmdCancel"});
        checkCursorFollowed(*list);
        if (scrolled(*list)) {
            checkKeysAtTheEnds(*list);
            checkMaximise(*list);
        }
        setWorkArea(configuration, {});
        check(settled(*list, fittedTo(kList, menu)),
              "the list is as designed in the area grown back", *list);
        picture("list-grown-back");
        clickInWindow(*list, "cmdCancel");
    });
    test::click(&menu, "cmdMenu4");
    return reached;
}

// The search of the household forms to change, opened from the menu in the
// laptop's work area. False when it was not reached.
bool checkSearch(const QString& configuration) {
    bool reached = false;
    setDeviceWorkArea(configuration, kLaptopDeviceArea);
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    check(settled(menu, inside), "the menu opens inside the area", menu);
    test::click(&menu, "optList1");
    test::onModal("frmSagyoKbn", [&](QWidget* work) {
        test::onModal("frmSelect", [&](QWidget* search) {
            reached = true;
            check(settled(*search, fittedTo(kSearch, menu)),
                  "the search lies inside the area, scrolling where it does not fit", *search);
            checkReach(*search, "search", {"cmdDel", "cmdCancel"});
            clickInWindow(*search, "cmdCancel");
            note(QTest::qWaitFor([search] { return !search->isVisible(); }),
                 "a click on 戻る closes the search");
            test::click(work, "cmdCancel");
        });
        test::click(work, "cmdSagyo1");
    });
    test::click(&menu, "cmdMenu0");
    setWorkArea(configuration, {});
    return reached;
}

// The submission screen opened from the menu in the laptop's work area,
// before the menu is framed. False when it was not reached.
bool checkSubmission(const QString& configuration) {
    bool reached = false;
    setDeviceWorkArea(configuration, kLaptopDeviceArea);
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    test::click(&menu, "optList1");
    test::onModal("frmNohinList", [&](QWidget* submission) {
        reached = true;
        const QSize designed(ui::px(10380), ui::px(9660));
        check(settled(*submission, fittedTo(designed, menu)),
              "the submission lies inside the area, scrolling where it does not fit", *submission);
        const auto* area = submission->findChild<QScrollArea*>();
        if (area != nullptr && designed.width() <= area->viewport()->width())
            note(!area->horizontalScrollBar()->isVisible(), "it scrolls down only");
        picture("submission");
        test::scrollWindow(*submission, true);
        clickInWindow(*submission, "cmdCancel");
    });
    test::click(&menu, "cmdMenu1");
    setWorkArea(configuration, {});
    return reached;
}

// The demo's household samples as the installation's store.
bool storeTheSamples() {
    const ProgramState& s = state();
    std::ofstream store(s.InstallRoot + "/DATA/" + s.Settings["CYOSA_DATA_SE"], std::ios::binary);
    for (const char* sample : {"se_clean.txt", "se_findings.txt"})
        store << std::ifstream(s.InstallRoot + "/samples/municipality/" + sample, std::ios::binary)
                     .rdbuf();
    return static_cast<bool>(store);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: lists_framing <BIN folder> <picture folder> <openbox "
                     "configuration>\n");
        return 1;
    }
    test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started() || !storeTheSamples()) return 1;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    const QString configuration = QString::fromLocal8Bit(argv[3]);
    lists::registerListScreens();
    exchange::registerExchangeScreens();

    setWorkArea(configuration, {});
    bool reached = checkList(configuration);
    if (!reached) std::fprintf(stderr, "the list was not reached from the menu\n");
    const bool searchReached = checkSearch(configuration);
    if (!searchReached) std::fprintf(stderr, "the search was not reached from the menu\n");
    const bool submissionReached = checkSubmission(configuration);
    if (!submissionReached)
        std::fprintf(stderr, "the submission screen was not reached from the menu\n");
    return session.finish(reached && searchReached && submissionReached &&
                          test::framing::allHeld());
}
