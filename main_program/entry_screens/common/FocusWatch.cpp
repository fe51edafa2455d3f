#include "common/FocusWatch.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ostrand::entry {

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    // A window or a popup taking the focus moves no focus on the screen.
    if (event->type() == QEvent::FocusOut && lost_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) lost_();
    }
    if (event->type() == QEvent::KeyPress && backTab_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab)
        return backTab_();
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrand::entry
