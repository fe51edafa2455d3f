#include "ui/ModalWindowsInSight.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ostrand::ui {
namespace {

const QString kInSightName = QStringLiteral("modalWindowsInSight");

void bringBack(QWidget& window) {
    if (!window.isVisible() || !window.isMinimized()) return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

// Hears of every window's change of state, the window system's and the
// program's alike.
class ModalWindowsInSight : public QObject {
  public:
    explicit ModalWindowsInSight(QCoreApplication& app) : QObject(&app) {
        setObjectName(kInSightName);
        app.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal() || !window->isMinimized()) return false;
        // Once the change is done with: a window the program minimises is
        // told of it before it is shown minimised.
        QMetaObject::invokeMethod(
            window, [window] { bringBack(*window); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

void keepModalWindowsInSight() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr &&
        app->findChild<QObject*>(kInSightName, Qt::FindDirectChildrenOnly) == nullptr)
        new ModalWindowsInSight(*app);
}

}  // namespace ostrand::ui
