#include "ui/ModalWindowsInSight.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

#include "ui/ActiveWindow.h"
#include "ui/WindowManagerMessage.h"

namespace ostrand::ui {
namespace {

const QString kInSightName = QStringLiteral("modalWindowsInSight");

// How long a window the program asked back counts as back while the window
// manager has not yet brought it: far beyond what that takes on a busy
// computer.
constexpr int kAskedBackMs = 3000;

// The windows of the program a window manager shows and minimises.
QList<QWidget*> shownWindows() {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen) &&
            type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
            type != Qt::Desktop)
            windows.append(window);
    }
    return windows;
}

// A window opened from a modal window still shown (the print's cancel box
// over a form) belongs with it, above the windows it holds.
bool opensFromModalWindow(const QWidget& window) {
    for (const QWidget* opener = window.parentWidget(); opener != nullptr;
         opener = opener->parentWidget())
        if (opener->isWindow() && opener->isModal() && opener->isVisible()) return true;
    return false;
}

// Asks the X window manager to bring `window` back from minimised without
// giving it the keyboard, as a pager does (_NET_WM_STATE less
// _NET_WM_STATE_HIDDEN): a window mapped again from minimised is given the
// keyboard by window managers such as openbox, whatever its user time says.
// False where the program is not on an X server.
bool askBackWithoutKeyboard(const QWidget& window) {
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr) return false;
    static const xcb_atom_t hidden = atomNamed(connection, "_NET_WM_STATE_HIDDEN");
    if (hidden == XCB_ATOM_NONE) return false;
    constexpr uint32_t kRemove = 0;
    constexpr uint32_t kAskedByAnApplication = 1;
    sendToWindowManager(connection, static_cast<xcb_window_t>(window.winId()), "_NET_WM_STATE",
                        {kRemove, hidden, 0, kAskedByAnApplication});
    return true;
}

// Hears of every window's change of state, show and hide and of the
// keyboard going to another window, and once they are done with brings
// the program's windows to agree, whatever order a window manager
// minimised them in.
class ModalWindowsInSight : public QObject {
  public:
    explicit ModalWindowsInSight(QApplication& app) : QObject(&app) {
        setObjectName(kInSightName);
        app.installEventFilter(this);
        connect(&app, &QGuiApplication::focusWindowChanged, this, &ModalWindowsInSight::settleSoon);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowStateChange && type != QEvent::Show && type != QEvent::Hide) ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        if (type == QEvent::Show && !event->spontaneous() && window->isModal()) {
            modals_.removeAll(window);
            modals_.append(window);
        }
        if (type == QEvent::WindowStateChange && !asking_)
            heard(*window, static_cast<QWindowStateChangeEvent*>(event)->oldState());
        settleSoon();
        return false;
    }

  private:
    // A change of state the program did not ask for.
    void heard(const QWidget& window, Qt::WindowStates before) {
        const bool minimised = window.isMinimized();
        if (minimised == before.testFlag(Qt::WindowMinimized)) return;
        if (minimised) {
            // Heard before Qt gives up the keyboard: it waits a moment for
            // the keyboard to come to another window of the program.
            keyboardAtMinimise_ = keyboardAtMinimise_ || QApplication::activeWindow() != nullptr;
            return;
        }
        const auto asked = askedBack_.constFind(&window);
        if (asked != askedBack_.cend()) {
            const bool ours = !asked->until.hasExpired();
            askedBack_.erase(asked);
            if (ours) return;
        }
        broughtBackByOthers_ = true;
    }

    void settleSoon() {
        if (settleAsked_) return;
        settleAsked_ = true;
        QMetaObject::invokeMethod(this, &ModalWindowsInSight::settle, Qt::QueuedConnection);
    }

    void settle() {
        settleAsked_ = false;
        const bool keyboardAtMinimise = std::exchange(keyboardAtMinimise_, false);
        const bool broughtBackByOthers = std::exchange(broughtBackByOthers_, false);
        const QList<QWidget*> windows = shownWindows();
        keepOnly(windows);
        if (windows.isEmpty()) {
            aside_ = false;
            return;
        }
        const QList<QWidget*> bottom = bottomOf(windows);
        if (aside_ ? !broughtBackByOthers
                   : std::none_of(bottom.cbegin(), bottom.cend(),
                                  [this](const QWidget* window) { return onScreen(*window); })) {
            // Put aside, with the windows still on the screen and any shown
            // meanwhile.
            aside_ = true;
            putAside(windows);
            return;
        }
        const bool hasKeyboard = QApplication::activeWindow() != nullptr;
        bool giveKeyboard = hasKeyboard || keyboardAtMinimise;
        bool broughtBack = false;
        if (aside_) {
            // Brought back by the clerk: the whole program with it.
            aside_ = false;
            broughtBack = true;
            giveKeyboard = hasKeyboard;
            for (QWidget* window : windows)
                if (!window->isModal() && !onScreen(*window)) bringBack(*window, giveKeyboard);
        }
        broughtBack = bringBackModalWindows(giveKeyboard) || broughtBack;
        // Anywhere else the keyboard stays where the clerk or the program
        // put it: a window opened from the front one, or one clicked.
        if (broughtBack && giveKeyboard) keyboardToFront();
    }

    // Forgets the windows no longer shown; learns of modal windows shown
    // before it listened.
    void keepOnly(const QList<QWidget*>& windows) {
        modals_.removeIf(
            [](const QPointer<QWidget>& modal) { return !modal || !modal->isVisible(); });
        for (QWidget* window : windows)
            if (window->isModal() && !modals_.contains(window)) modals_.append(window);
        askedBack_.removeIf([&windows](const QHash<const QWidget*, AskedBack>::iterator it) {
            return it->until.hasExpired() || !windows.contains(it.key());
        });
    }

    // The windows the rest of the program stands on: those no modal window
    // opened, or else the first modal window still shown.
    QList<QWidget*> bottomOf(const QList<QWidget*>& windows) const {
        QList<QWidget*> bottom;
        for (QWidget* window : windows)
            if (!window->isModal() && !opensFromModalWindow(*window)) bottom.append(window);
        if (bottom.isEmpty() && !modals_.isEmpty()) bottom.append(modals_.first());
        return bottom.isEmpty() ? windows : bottom;
    }

    bool onScreen(const QWidget& window) const {
        const auto asked = askedBack_.constFind(&window);
        return !window.isMinimized() ||
               (asked != askedBack_.cend() && asked->wanted && !asked->until.hasExpired());
    }

    void putAside(const QList<QWidget*>& windows) {
        const QScopedValueRollback<bool> asking(asking_, true);
        for (QWidget* window : windows) {
            if (const auto asked = askedBack_.find(window); asked != askedBack_.end())
                asked->wanted = false;
            if (!window->isMinimized())
                window->setWindowState(window->windowState() | Qt::WindowMinimized);
        }
    }

    // In the order they came up, so that the last is in front; true when
    // one was minimised.
    bool bringBackModalWindows(bool withKeyboard) {
        bool any = false;
        for (const QPointer<QWidget>& modal : std::as_const(modals_)) {
            if (onScreen(*modal)) continue;
            bringBack(*modal, withKeyboard);
            any = true;
        }
        return any;
    }

    void bringBack(QWidget& window, bool withKeyboard) {
        askedBack_.insert(&window, {QDeadlineTimer(kAskedBackMs), true});
        const QScopedValueRollback<bool> asking(asking_, true);
        if (withKeyboard || !askBackWithoutKeyboard(window))
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
    }

    // The keyboard to the window in front, from a window it holds or from
    // nowhere; a window opened from it keeps the keyboard.
    static void keyboardToFront() {
        QWidget* front = QApplication::activeModalWidget();
        if (front == nullptr || isOrOpenedFrom(QApplication::activeWindow(), *front)) return;
        front->raise();
        front->activateWindow();
    }

    // The modal windows shown, in the order they came up: each holds every
    // window of the program but those after it.
    QList<QPointer<QWidget>> modals_;
    // The windows the program asked back, until they are back: one put
    // aside since is no longer wanted back, but its coming back is still
    // the program's doing.
    struct AskedBack {
        QDeadlineTimer until;
        bool wanted;
    };
    QHash<const QWidget*, AskedBack> askedBack_;
    // Every window of the program is minimised until the clerk brings one
    // back.
    bool aside_ = false;
    bool keyboardAtMinimise_ = false;
    bool broughtBackByOthers_ = false;
    bool asking_ = false;
    bool settleAsked_ = false;
};

}  // namespace

void keepModalWindowsInSight() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app != nullptr &&
        app->findChild<QObject*>(kInSightName, Qt::FindDirectChildrenOnly) == nullptr)
        new ModalWindowsInSight(*app);
}

}  // namespace ostrand::ui
