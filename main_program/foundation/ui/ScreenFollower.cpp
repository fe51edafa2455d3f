#include "ui/ScreenFollower.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "ui/ScreenLook.h"

namespace ostrand::ui {
namespace {

const QString kFollowerName = QStringLiteral("screenFollower");
const QString kEveryWindowName = QStringLiteral("everyWindowFollower");

// Fits its window anew whenever the screen the window is on, or that
// screen's available area, changes. The window system window it watches
// is made as the window is first shown, and made anew where Qt recreates
// it: the follower takes the window's at each showing.
class ScreenFollower : public QObject {
  public:
    explicit ScreenFollower(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kFollowerName);
        window.installEventFilter(this);
        watchWindow();
    }

    void setFit(std::function<void()> fit) { fit_ = std::move(fit); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show) {
                watchWindow();
                if (!event->spontaneous()) framing_ = true;
            }
        } else if (event->type() == QEvent::Expose && framing_ &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            // The first exposure after the program shows the window follows
            // the window manager's framing: the window's own frame is
            // known, and where the window stands in it.
            framing_ = false;
            fitOutsideLater();
        } else if (event->type() == QEvent::Resize && event->spontaneous() &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            // A window manager frames a window anew, as when it becomes
            // resizable: the size it then reports tells of the new frame.
            // While it maps a window it may first report the window at the
            // screen's corner, before its place: that is no frame to follow.
            fitOutsideLater();
        }
        return false;
    }

  private:
    // Fits the window where it lies outside the available area, once the
    // window has heard of what its window system window was told: fitted
    // before, it would be given the size it still has, which changes
    // nothing. Handlers of the same event that place the window go first.
    void fitOutsideLater() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (window_.isVisible() && !insideScreen(window_)) fit();
            },
            Qt::QueuedConnection);
    }

    void watchWindow() {
        QWindow* handle = window_.windowHandle();
        if (handle == nullptr || handle == handle_) return;
        if (handle_ != nullptr) {
            handle_->removeEventFilter(this);
            disconnect(handle_, nullptr, this, nullptr);
        }
        handle_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            watchArea(screen);
            fit();
        });
        watchArea(handle->screen());
        handle->installEventFilter(this);
    }

    void watchArea(const QScreen* screen) {
        disconnect(areaChanged_);
        if (screen != nullptr)
            areaChanged_ =
                connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFollower::fit);
    }

    void fit() {
        // A window the window manager maximised, or showed on the whole
        // screen, is sized and placed by it, inside the available area: a
        // size or place the program gave it would take it out of that
        // state, halfway through the window manager's own steps.
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        if (fit_)
            fit_();
        else
            keepOnScreen(window_);
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    std::function<void()> fit_;
    QMetaObject::Connection areaChanged_;
    // Shown by the program, and not yet exposed since.
    bool framing_ = false;
};

// Gives every window of the program its follower as it is shown. Qt makes
// some windows itself, out of the program's reach but for their showing.
class EveryWindowFollower : public QObject {
  public:
    explicit EveryWindowFollower(QCoreApplication& app) : QObject(&app) {
        setObjectName(kEveryWindowName);
        app.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) followScreen(*widget);
        return false;
    }
};

}  // namespace

void followScreenWithEveryWindow() {
    // Before the first window that the window manager frames otherwise
    // than the window it is opened over.
    askWindowManagerForFrames();
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr &&
        app->findChild<QObject*>(kEveryWindowName, Qt::FindDirectChildrenOnly) == nullptr)
        new EveryWindowFollower(*app);
}

void followScreen(QWidget& window, std::function<void()> fit) {
    auto* follower = dynamic_cast<ScreenFollower*>(
        window.findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly));
    if (follower == nullptr) follower = new ScreenFollower(window);
    if (fit) follower->setFit(std::move(fit));
}

}  // namespace ostrand::ui
