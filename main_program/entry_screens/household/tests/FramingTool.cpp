// The household form and the menus that lead to it as a window manager
// frames them, under Xvfb with openbox: every window, framed, lies inside
// the work area (the screen less the panels), the menus centred in it, and
// the form follows the work area as it shrinks and grows again. The work
// area is set through openbox's margins, in the configuration file given:
// household_framing <BIN folder> <picture folder> <openbox configuration>
// Prints each check and saves pictures of the whole screen; exits 1 when a
// check failed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "ScreenshotSession.h"
#include "household/frmSetai.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"

namespace {

using namespace ostrand;

// The work area of a laptop's screen of 1280 x 720 with a panel of 30.
constexpr QSize kSmallArea{1280, 690};
// The form as designed.
constexpr QSize kForm{1018, 740};

bool allHeld = true;
QString pictureFolder;

void note(bool held, const char* what) {
    std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
    std::fflush(stdout);
    allHeld = allHeld && held;
}

// The frame as the window manager tells it.
QRect framed(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

void check(bool held, const char* what, const QWidget& window) {
    const QRect frame = framed(window);
    const QRect area = window.screen()->availableGeometry();
    std::printf("%s: %s (inside %dx%d, framed %d,%d %dx%d, area %d,%d %dx%d)\n",
                held ? "ok" : "FAILED", what, window.width(), window.height(), frame.x(), frame.y(),
                frame.width(), frame.height(), area.x(), area.y(), area.width(), area.height());
    std::fflush(stdout);
    allHeld = allHeld && held;
}

// Sets openbox's margins so that the work area is `area` at the top left of
// the screen (the whole screen when empty), and waits until the program
// sees it.
void setWorkArea(const QString& configuration, QSize area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize whole = screen->geometry().size();
    if (area.isEmpty()) area = whole;
    // Openbox counts device pixels.
    const qreal ratio = screen->devicePixelRatio();
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
<margins><top>0</top><left>0</left><bottom>%1</bottom><right>%2</right></margins>
</openbox_config>
)")
                   .arg(qRound((whole.height() - area.height()) * ratio))
                   .arg(qRound((whole.width() - area.width()) * ratio))
                   .toUtf8());
    file.close();
    QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")});
    note(QTest::qWaitFor([&] { return screen->availableGeometry().size() == area; }),
         "the work area is set");
}

// Waits until the window manager has framed the window and the program has
// had its say.
void settle(QWidget& window) {
    note(QTest::qWaitForWindowExposed(&window) &&
             QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }),
         "the window is framed");
    QTest::qWait(300);
}

bool inside(const QWidget& window) {
    return window.screen()->availableGeometry().contains(framed(window));
}

bool centred(const QWidget& window) {
    const QPoint off = framed(window).center() - window.screen()->availableGeometry().center();
    return off.manhattanLength() <= 2;
}

bool scrolled(const QWidget& window) { return window.findChild<QScrollArea*>() != nullptr; }

// The form as designed, unscrolled. At a scale of 150 % Qt asks for resize
// steps of two device pixels, which a window manager may keep to when the
// form is sized anew: a pixel of it may be lost.
bool asDesigned(const QWidget& form) {
    const QSize off = form.size() - kForm;
    return !scrolled(form) && std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1;
}

void picture(const char* name) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(pictureFolder).filePath(QString::fromLatin1(name) + ".png"), "PNG");
}

// The insurer menu, opened and closed again and again.
void checkMenus() {
    nav::frmConfig config([] {});
    for (int i = 0; i < 10; ++i) {
        nav::frmMenu menu(&config);
        menu.show();
        settle(menu);
        check(inside(menu) && centred(menu), "the insurer menu lies centred in the area", menu);
    }
}

// A new form from the insurer menu in the work area `area`, the work area
// then shrunk to a laptop's and grown back. False when the form was not
// reached.
bool checkForm(test::ScreenshotSession& session, QSize area, const QString& configuration) {
    bool reached = false;
    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    test::click(&menu, "optList1");
    test::onModal("frmSagyoKbn", [&](QWidget* work) {
        test::onModal("frmSetai", [&](QWidget* form) {
            reached = true;
            settle(*form);
            if (area.isEmpty()) {
                check(inside(*form) && asDesigned(*form), "the form opens as designed", *form);
                picture("screen-designed");
                setWorkArea(configuration, kSmallArea);
                settle(*form);
                check(inside(*form) && scrolled(*form), "the form scrolls in the shrunk area",
                      *form);
                picture("screen-shrunk");
                setWorkArea(configuration, {});
                settle(*form);
                check(inside(*form) && asDesigned(*form),
                      "the form is as designed in the area grown back", *form);
            } else {
                check(inside(*form) && scrolled(*form), "the form opens scrolling in the area",
                      *form);
                picture("screen-scrolled");
            }
            session.save(*form, area.isEmpty() ? "frmSetai-designed" : "frmSetai-scrolled");
            test::click(form, "cmdCancel");
            QTimer::singleShot(50, work, [work] { test::click(work, "cmdCancel"); });
        });
        test::click(work, "cmdSagyo0");
    });
    test::click(&menu, "cmdMenu0");
    return reached;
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

    setWorkArea(configuration, {});
    bool reached = checkForm(session, {}, configuration);
    setWorkArea(configuration, kSmallArea);
    reached = checkForm(session, kSmallArea, configuration) && reached;
    checkMenus();
    if (!reached) std::fprintf(stderr, "the household screen was not reached from the menu\n");
    return session.finish(reached && allHeld);
}
