#include "ui/KeyboardElsewhere.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ui/ActiveWindow.h"
#include "ui/WindowManagerMessage.h"

namespace ostrand::ui {
namespace {

const QString kElsewhereName = QStringLiteral("keyboardElsewhere");

// The source a request to the window manager names when an application
// makes it, not the clerk through a taskbar or a pager (EWMH).
constexpr uint32_t kAskedByAnApplication = 1;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// A window the program made, still there or not: a window manager names a
// window active, or leaves the keyboard with it, for a moment after it has
// gone (a box just answered). The X server gives every connection a range
// of ids of its own.
bool ofTheProgram(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return (id & ~setup->resource_id_mask) == setup->resource_id_base;
}

// The window the window manager calls active (_NET_ACTIVE_WINDOW); none
// where it names none.
xcb_window_t activeWindow(xcb_connection_t* connection) {
    static const xcb_atom_t active = atomNamed(connection, "_NET_ACTIVE_WINDOW");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, active, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW ||
        xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

xcb_window_t inputFocus(xcb_connection_t* connection) {
    const Owned<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    return reply ? reply->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// A window a window manager shows and gives the keyboard to.
bool takesTheKeyboard(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !window.testAttribute(Qt::WA_DontShowOnScreen) &&
           type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

bool anotherWindowShown(const QWidget& window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&window](const QWidget* other) {
        return other != &window && other->isVisible() && takesTheKeyboard(*other);
    });
}

// Hears of each window the program shows, of the requests the window
// manager makes on the clerk's behalf and of the keyboard coming back.
class KeyboardElsewhere : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit KeyboardElsewhere(QApplication& app) : QObject(&app) {
        setObjectName(kElsewhereName);
        rememberLastActiveWindow();
        app.installEventFilter(this);
        if (xcb_connection_t* connection = xConnection()) {
            activeWindowRequest_ = atomNamed(connection, "_NET_ACTIVE_WINDOW");
            protocols_ = atomNamed(connection, "WM_PROTOCOLS");
            deleteWindow_ = atomNamed(connection, "WM_DELETE_WINDOW");
            if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
                dispatcher->installNativeEventFilter(this);
        }
        connect(&app, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* focus) {
            if (focus != nullptr) clerkBack();
        });
    }
    ~KeyboardElsewhere() override {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                if (watched->isWindowType()) closing(*static_cast<QWindow*>(watched));
                break;
            case QEvent::Show:
                if (!event->spontaneous() && watched->isWidgetType())
                    shown(*static_cast<QWidget*>(watched));
                break;
            case QEvent::Expose:
                if (watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed())
                    mapped(static_cast<QWindow*>(watched));
                break;
            case QEvent::Hide:
                if (watched->isWidgetType()) forget(static_cast<QWidget*>(watched));
                break;
            default:
                break;
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                // Qt, as it handles the map, asks for the window to be
                // activated; once it has, the window may take the keyboard.
                const xcb_window_t id =
                    reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
                if (QWindow* handle = awayWindow(id))
                    QMetaObject::invokeMethod(
                        this, [this, handle = QPointer<QWindow>(handle)] { mapped(handle); },
                        Qt::QueuedConnection);
                return false;
            }
            case XCB_FOCUS_IN:
                return keyboardIntoABlockedWindow(
                    *reinterpret_cast<const xcb_focus_in_event_t*>(event));
            case XCB_FOCUS_OUT:
                keyboardOutOfABlockedWindow(*reinterpret_cast<xcb_focus_out_event_t*>(message));
                return false;
            case XCB_CLIENT_MESSAGE: {
                const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (request->type == protocols_ && request->data.data32[0] == deleteWindow_)
                    closeAsked_.append(request->window);
                // Qt hears its own request to activate a window as the
                // window having the keyboard: it has not.
                return request->type == activeWindowRequest_ &&
                       request->data.data32[0] == kAskedByAnApplication &&
                       awayWindow(request->window) != nullptr;
            }
            default:
                return false;
        }
    }

  private:
    struct Away {
        QPointer<QWidget> window;
        QPointer<QWindow> handle;
        // It refuses the keyboard until Qt's request to activate it has gone.
        bool refusing;
    };

    // A window's close the window manager asked for on the clerk's behalf
    // (from a taskbar, a title bar or its keys): what the program shows in
    // answer, until the event loop runs again, comes as ever. The program
    // closes its windows through the same event.
    void closing(const QWindow& window) {
        if (window.handle() == nullptr ||
            !closeAsked_.removeOne(static_cast<xcb_window_t>(window.winId())))
            return;
        ++answering_;
        QTimer::singleShot(0, this, [this] { --answering_; });
    }

    void shown(QWidget& window) {
        if (!takesTheKeyboard(window) || answering_ > 0 || !anotherWindowShown(window) ||
            !anotherProgramHasTheKeyboard())
            return;
        QWindow* handle = window.windowHandle();
        if (handle == nullptr) return;
        // Qt asks the window manager to activate a modal window as it maps
        // it, whatever the window says it wants: a window that takes no
        // keyboard then is not given it. Qt::WA_ShowWithoutActivating
        // reaches a window only as it is made, before this.
        handle->setProperty("_q_showWithoutActivating", true);
        handle->setFlag(Qt::WindowDoesNotAcceptFocus);
        away_.append({&window, handle, true});
    }

    // The window is on the screen and Qt's request to activate it has gone.
    // A window manager hands the keyboard around as the program closes a
    // window, to another program too, until the program asks it back: a
    // window shown meanwhile is given the keyboard where the program has
    // it by now, and else asks for the clerk's attention.
    void mapped(QWindow* handle) {
        if (handle == nullptr) return;
        const auto away = std::find_if(away_.begin(), away_.end(), [handle](const Away& a) {
            return a.handle == handle && a.refusing;
        });
        if (away == away_.end()) return;
        takesTheKeyboardAgain(*handle);
        const QPointer<QWidget> window = away->window;
        if (anotherProgramHasTheKeyboard()) {
            away->refusing = false;
            if (window) QApplication::alert(window);
            return;
        }
        away_.erase(away);
        if (window) window->activateWindow();
    }

    void forget(const QWidget* window) {
        away_.removeIf([window](const Away& away) {
            if (away.window != window) return false;
            if (away.handle && away.refusing) takesTheKeyboardAgain(*away.handle);
            return true;
        });
    }

    // The clerk has come back to the program: its windows are as any.
    void clerkBack() {
        for (const Away& away : std::as_const(away_))
            if (away.handle && away.refusing) takesTheKeyboardAgain(*away.handle);
        away_.clear();
    }

    // The keyboard came to a window the modal window in front blocks: the
    // clerk clicked it, the window manager fell back on it as a window
    // closed, or the program's request for it was granted late. Qt would
    // hand it to the modal window, away from a window opened from that one
    // the clerk was in (a log viewer, a print's cancel box): it goes back
    // to the last of them that had it, as on Windows.
    bool keyboardIntoABlockedWindow(const xcb_focus_in_event_t& in) {
        if (in.detail == XCB_NOTIFY_DETAIL_POINTER) return false;
        QWidget* front = QApplication::activeModalWidget();
        const QWidget* into = topLevelWithId(in.event);
        if (front == nullptr || into == nullptr || !blockedBy(*front, *into)) return false;
        QWidget* last = lastActiveWindow();
        QWidget* target =
            last != nullptr && last->isVisible() && isOrOpenedFrom(last, *front) && exposed(*last)
                ? last
                : front;
        // A modal window minimised: Qt's way, as the window manager brings
        // it back.
        if (!exposed(*target)) return false;
        clerkBack();
        target->activateWindow();
        return true;
    }

    // The keyboard left a window the modal window in front blocks. Qt would
    // ask the window manager for the keyboard for the modal window, however
    // late it hears of the leaving: from a window opened from the modal one
    // since, or from another program the clerk went to. Qt hears it as the
    // modal window's leaving, which is what it is to the program.
    static void keyboardOutOfABlockedWindow(xcb_focus_out_event_t& out) {
        const QWidget* front = QApplication::activeModalWidget();
        const QWidget* from = topLevelWithId(out.event);
        if (front == nullptr || from == nullptr || front->internalWinId() == 0 ||
            !blockedBy(*front, *from))
            return;
        out.event = static_cast<xcb_window_t>(front->internalWinId());
    }

    static bool blockedBy(const QWidget& front, const QWidget& window) {
        return !isOrOpenedFrom(&window, front) &&
               (front.windowModality() == Qt::ApplicationModal || isOrOpenedFrom(&front, window));
    }

    static bool exposed(const QWidget& window) {
        return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    }

    // Without making an X window for a widget that has none.
    static QWidget* topLevelWithId(xcb_window_t id) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.cbegin(), windows.cend(), [id](const QWidget* w) {
            return w->internalWinId() == static_cast<WId>(id);
        });
        return found != windows.cend() ? *found : nullptr;
    }

    static void takesTheKeyboardAgain(QWindow& handle) {
        handle.setFlag(Qt::WindowDoesNotAcceptFocus, false);
        handle.setProperty("_q_showWithoutActivating", QVariant());
    }

    QWindow* awayWindow(xcb_window_t id) const {
        for (const Away& away : away_)
            if (away.handle && away.handle->handle() != nullptr && away.handle->winId() == id)
                return away.handle;
        return nullptr;
    }

    // The windows shown while another program had the keyboard, until the
    // clerk comes back.
    QList<Away> away_;
    // The windows whose close the window manager asked for, until Qt
    // delivers it.
    QList<xcb_window_t> closeAsked_;
    xcb_atom_t activeWindowRequest_ = XCB_ATOM_NONE;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    int answering_ = 0;
};

}  // namespace

bool anotherProgramHasTheKeyboard() {
    xcb_connection_t* connection = xConnection();
    // Off X, Qt is asked: the keyboard is in a window of none of the
    // program's widgets.
    if (connection == nullptr)
        return QApplication::activeWindow() == nullptr && QGuiApplication::focusWindow() != nullptr;
    const xcb_window_t focus = inputFocus(connection);
    if (focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
        ofTheProgram(connection, focus))
        return false;
    // The window manager's own window holds the keyboard when no window
    // has it; it names none active then.
    const xcb_window_t active = activeWindow(connection);
    return active != XCB_WINDOW_NONE && !ofTheProgram(connection, active);
}

void leaveTheKeyboardWhereTheClerkIs() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app != nullptr &&
        app->findChild<QObject*>(kElsewhereName, Qt::FindDirectChildrenOnly) == nullptr)
        new KeyboardElsewhere(*app);
}

}  // namespace ostrand::ui
