#include "report_control/PrintStartWatch.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace report_control {
namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

PrintStartWatch*& currentWatch() {
    static PrintStartWatch* watch = nullptr;
    return watch;
}

// The X connection of the program; null on another window system.
xcb_connection_t* xConnection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The keys of the X server's keyboard that give Escape.
std::vector<xcb_keycode_t> escapeKeys(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    std::vector<xcb_keycode_t> keys;
    if (!reply) return keys;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKey = reply->keysyms_per_keycode;
    for (int key = 0; key < count; ++key)
        if (std::find(symbols + key * perKey, symbols + (key + 1) * perKey, kEscapeKeysym) !=
            symbols + (key + 1) * perKey)
            keys.push_back(static_cast<xcb_keycode_t>(setup->min_keycode + key));
    std::free(reply);
    return keys;
}

// On the screen and drawn: Qt draws a window as it is exposed.
bool onTheScreen(const QWidget& window) {
    return window.windowHandle() && window.windowHandle()->isExposed();
}

bool hasKeyboard(const QWidget& window) { return onTheScreen(window) && window.isActiveWindow(); }

bool isKey(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
           event.type() == QEvent::ShortcutOverride;
}

}  // namespace

class PrintStartWatch::Watcher : public QObject, public QAbstractNativeEventFilter {
  public:
    Watcher() {
        if (xcb_connection_t* connection = xConnection()) escapeKeys_ = escapeKeys(connection);
        QCoreApplication::instance()->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->installNativeEventFilter(this);
    }
    ~Watcher() override { end(); }

    void end() {
        if (ended_) return;
        ended_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
    }

    bool escapePressed() const { return escapePressed_; }

    void endWhenShown(QWidget& dialog) {
        dialog_ = &dialog;
        endOnceShown();
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                if (auto* widget = qobject_cast<QWidget*>(object);
                    widget && widget->isWindow() && widget->isModal())
                    windows_.emplace_back(widget);
                return false;
            case QEvent::Expose:
            case QEvent::WindowActivate:
                endOnceShown();
                return false;
            default:
                break;
        }
        if (!event->isInputEvent() || sentToAShownWindow(object, isKey(*event))) return false;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            pressEscape();
        // Accepted, a shortcut override keeps the windows' shortcuts from
        // taking the key.
        event->accept();
        return true;
    }

    // The X server sends a key to the window that has the keyboard: a key
    // sent to a window of the print goes on to Qt, which delivers it to
    // that window once it is drawn; any other would reach no window of the
    // print.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        for (const QPointer<QWidget>& window : windows_)
            if (window && window->internalWinId() == key->event) return false;
        if (kind == XCB_KEY_PRESS && std::ranges::count(escapeKeys_, key->detail) > 0)
            pressEscape();
        return true;
    }

  private:
    // A window of the print takes a click once it is drawn, a key once it
    // also has the keyboard.
    bool sentToAShownWindow(QObject* object, bool key) const {
        const QWidget* target = nullptr;
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            target = widget->window();
        } else if (auto* window = qobject_cast<QWindow*>(object)) {
            for (const QPointer<QWidget>& shown : windows_)
                if (shown && shown->windowHandle() == window) target = shown;
        }
        return target &&
               std::ranges::count(windows_, target,
                                  [](const QPointer<QWidget>& w) { return w.data(); }) > 0 &&
               (key ? hasKeyboard(*target) : onTheScreen(*target));
    }

    // The print stops: a window of the print shown meanwhile closes
    // unanswered, once the input that came with the key is handled.
    void pressEscape() {
        escapePressed_ = true;
        for (const QPointer<QWidget>& window : windows_)
            if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible())
                QMetaObject::invokeMethod(
                    dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
    }

    void endOnceShown() {
        if (dialog_ && hasKeyboard(*dialog_)) end();
    }

    std::vector<xcb_keycode_t> escapeKeys_;
    // The modal windows shown since the print started: its boxes, its
    // dialog.
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QWidget> dialog_;
    bool escapePressed_ = false;
    bool ended_ = false;
};

PrintStartWatch::PrintStartWatch() : watcher_(std::make_unique<Watcher>()) {
    currentWatch() = this;
}

PrintStartWatch::~PrintStartWatch() {
    if (currentWatch() == this) currentWatch() = nullptr;
}

PrintStartWatch* PrintStartWatch::current() { return currentWatch(); }

bool PrintStartWatch::escapePressed() const { return watcher_->escapePressed(); }

void PrintStartWatch::endWhenShown(QWidget& dialog) { watcher_->endWhenShown(dialog); }

void PrintStartWatch::end() { watcher_->end(); }

}  // namespace report_control
