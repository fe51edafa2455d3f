/*
 * Treats Qt's stack of override cursors as a single switch that is either on or off.
 */
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace ostrand::ui {

bool waitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Switching off empties the whole stack, including override cursors set elsewhere.
void setWaitCursor(bool on) {
    if (on) {
        if (!waitCursorShown()) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

}  // namespace ostrand::ui
