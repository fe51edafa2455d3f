#include "common/FocusWatch.h"

#include <QFocusEvent>

namespace ostrand::entry {

bool FocusWatch::eventFilter(QObject* watched, QEvent* event) {
    // A window or a popup taking the focus moves no focus on the screen.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) lost_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrand::entry
