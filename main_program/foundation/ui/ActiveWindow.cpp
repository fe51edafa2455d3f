/*
 * Keeps the last active window in one QObject that is a child of the application and is found
 * again by name, so it is deleted with the application. rememberLastActiveWindow must have run
 * before lastActiveWindow can give anything but null. isOrOpenedFrom uses none of this, only the
 * chain of parents.
 */
#include "ui/ActiveWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ostrand::ui {
namespace {

const QString kRememberName = QStringLiteral("lastActiveWindow");

class LastActiveWindow : public QObject {
  public:
    explicit LastActiveWindow(QApplication& app) : QObject(&app) {
        setObjectName(kRememberName);
        connect(&app, &QGuiApplication::focusWindowChanged, this, [this] {
            // When no window of the program is active, as when another program comes to the front,
            // the remembered one stays.
            if (QWidget* active = QApplication::activeWindow()) window_ = active;
        });
    }

    QWidget* window() const { return window_; }

  private:
    // Becomes null by itself when the window is deleted.
    QPointer<QWidget> window_;
};

// The only child of the application by that name.
const LastActiveWindow* remembered() {
    return qApp != nullptr ? static_cast<const LastActiveWindow*>(qApp->findChild<QObject*>(
                                 kRememberName, Qt::FindDirectChildrenOnly))
                           : nullptr;
}

}  // namespace

void rememberLastActiveWindow() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app != nullptr && remembered() == nullptr) new LastActiveWindow(*app);
}

QWidget* lastActiveWindow() {
    const LastActiveWindow* last = remembered();
    return last != nullptr ? last->window() : nullptr;
}

bool isOrOpenedFrom(const QWidget* window, const QWidget& front) {
    for (; window != nullptr; window = window->parentWidget())
        if (window == &front) return true;
    return false;
}

}  // namespace ostrand::ui
