/*
 * Polls the active modal widget from a repeating timer; one that stays the same past the limit
 * fails the running test and is closed. The event loop inside exec() still delivers the timeouts,
 * so a test blocked there is reached too.
 */
#include "ModalWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace ostrand::test {
namespace {

struct Watch {
    QTimer timer;
    QPointer<QWidget> modal;
    QElapsedTimer since;
    std::chrono::milliseconds limit = kModalLimit;
};

void look(Watch& w) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != w.modal) {
        w.modal = modal;
        w.since.restart();
        return;
    }
    if (modal == nullptr || w.since.elapsed() < w.limit.count()) return;
    ADD_FAILURE() << "modal window \"" << modal->objectName().toStdString() << "\" left open for "
                  << w.limit.count() << " ms";
    // done() ends an exec() even for a message box without a cancel button.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->hide();
    // Forgotten, so a window that survives the closing is timed afresh from the next tick instead
    // of failing again on each one.
    w.modal = nullptr;
}

}  // namespace

void watchModalWindows(std::chrono::milliseconds limit) {
    static Watch* watch = nullptr;
    if (watch == nullptr) {
        watch = new Watch;
        QObject::connect(&watch->timer, &QTimer::timeout, [] { look(*watch); });
    }
    watch->limit = limit;
    // Ten looks per limit, at least 10 ms apart: the default 30000 ms gives one every 3000 ms.
    watch->timer.start(
        static_cast<int>(std::max<std::chrono::milliseconds::rep>(limit.count() / 10, 10)));
}

}  // namespace ostrand::test
