// The prefecture's file screens as a window manager frames them, under Xvfb
// with openbox, round after round as a clerk opens them from the
// prefecture's menu, on a screen with a panel at its foot too small for
// them: 保険者提出ファイル読込 and 提出用調査票ファイル保存 must each time, once
// the window stands still, lie inside the work area to the device pixel,
// scrolling where the screen as designed does not fit, and from its showing
// on never stand past it. On a busy computer the window manager falls
// behind: each screen opens with openbox held for a moment right after it
// placed the screen over the menu, before the screen is fitted (it then
// tells of that place and size late). Once open, a size the window manager
// gives the window that leaves it past the work area (as asked by a pager,
// the screen's designed size) is fitted back inside.
// exchange_framing <BIN folder> <picture folder> <openbox configuration>
//   <panel height in device pixels> <rounds>
// Prints each check, with a picture of the screen after each failed one
// and after each screen's first opening; exits 1 when a check failed or a
// screen was not reached.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FramingChecks.h"
#include "OpenboxScreen.h"
#include "ScreenshotSession.h"
#include "WindowManagerRequests.h"
#include "exchange/ExchangeScreens.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenuTodofuken.h"

namespace {

using namespace ostrand;
using namespace ostrand::test::framing;

// How long openbox is given to place a screen before it is held, and how
// long it is held.
constexpr int kPlacingMs = 300;
constexpr int kHeldMs = 700;

QString pictureFolder;

// Watches the opening of the screen of that name: holds openbox once Qt
// has placed the screen over its opener as it shows it, before the
// screen's first display fits it; from the screen's first exposure on,
// notes whether the window manager framed it past the work area.
class OpeningWatch : public QObject {
  public:
    explicit OpeningWatch(const char* screen) : screen_(QString::fromLatin1(screen)) {
        qApp->installEventFilter(this);
    }

    bool held() const { return held_; }
    bool wentPast() const { return wentPast_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWidgetType()) {
            if (watched->objectName() != screen_ || event->spontaneous()) return false;
            if (event->type() == QEvent::Show) {
                window_ = static_cast<QWidget*>(watched);
            } else if (event->type() == QEvent::Move && watched == window_ && !held_) {
                QThread::msleep(kPlacingMs);
                held_ = test::holdOpenbox(kHeldMs);
            }
        } else if (window_ != nullptr && watched == window_->windowHandle()) {
            const QWindow* handle = window_->windowHandle();
            exposed_ = exposed_ || (event->type() == QEvent::Expose && handle->isExposed());
            if (exposed_ && (event->type() == QEvent::Expose || event->type() == QEvent::Resize) &&
                !window_->screen()->availableGeometry().contains(handle->frameGeometry()))
                wentPast_ = true;
        }
        return false;
    }

  private:
    QString screen_;
    QPointer<QWidget> window_;
    bool held_ = false;
    bool exposed_ = false;
    bool wentPast_ = false;
};

// The screen's designed size in device pixels: that of the holder of its
// controls where it scrolls, else its own.
QSize designedSize(const QWidget& screen) {
    const auto* form = screen.findChild<QWidget*>(QStringLiteral("scrolledForm"));
    return (QSizeF((form != nullptr ? *form : screen).size()) * screen.devicePixelRatio()).toSize();
}

// Whether the screen, once it stands still, lies inside the work area;
// printed, with a picture where it does not or `look` asks for one.
void checkInside(QWidget& screen, const std::string& what, const std::string& picture,
                 bool look = false) {
    const bool held = standsStill(screen) && inside(screen);
    check(held, (what + (scrolled(screen) ? ", scrolling" : " as designed")).c_str(), screen);
    if (!held || look) test::framing::picture(pictureFolder, picture.c_str());
}

// The screen opened: inside the work area, where it stood from its first
// exposure on; sized by the window manager to its designed size, inside it
// again.
void checkScreen(QWidget& screen, const char* name, int round, const OpeningWatch& watch) {
    const std::string opening = std::string(name) + ", round " + std::to_string(round);
    const std::string shot = std::string(name) + "-round-" + std::to_string(round);
    note(watch.held(), (opening + ": openbox is held as it opens").c_str());
    checkInside(screen, opening + ": it lies inside the work area", shot, round == 1);
    note(!watch.wentPast(), (opening + ": it stood inside the area from its showing on").c_str());
    note(test::askWindowManagerToResize(screen, designedSize(screen)),
         "openbox sizes it as designed");
    checkInside(screen, opening + ": sized as designed, it is fitted back inside",
                shot + "-resized");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: exchange_framing <BIN folder> <picture folder> <openbox "
                     "configuration> <panel height> <rounds>\n");
        return 1;
    }
    test::ScreenshotSession session(argv[1], argv[2]);
    if (!session.started()) return 1;
    pictureFolder = QString::fromLocal8Bit(argv[2]);
    const int rounds = std::atoi(argv[5]);
    exchange::registerExchangeScreens();
    setDeviceWorkArea(QString::fromLocal8Bit(argv[3]),
                      test::screenOnXServer() - QSize(0, std::atoi(argv[4])));

    nav::frmConfig config([] {});
    nav::frmMenuTodofuken menu(&config);
    menu.show();
    note(standsStill(menu), "the menu is framed");
    int reached = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (const auto& [name, button] :
             {std::pair{"frmFileRead", "cmdMenu0"}, std::pair{"frmFileSave", "cmdMenu2"}}) {
            const OpeningWatch watch(name);
            test::onModal(name, [&, name = name](QWidget* screen) {
                ++reached;
                checkScreen(*screen, name, round, watch);
                test::click(screen, "cmdCancel");
            });
            test::click(&menu, button);
        }
    }
    if (reached != 2 * rounds) std::fprintf(stderr, "the screens came up %d times\n", reached);
    return session.finish(reached == 2 * rounds && allHeld());
}
