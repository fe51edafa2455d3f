#include "ui/ModalScreen.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "ui/ScreenFollower.h"

namespace ostrand::ui {
namespace {

// The window a screen was opened from, with the widget in it that had the
// keyboard.
struct Opener {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

Opener openerOf(const QWidget& screen) {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr && screen.parentWidget() != nullptr)
        window = screen.parentWidget()->window();
    return {window, window != nullptr ? window->focusWidget() : nullptr};
}

// The opener made the active window again with the keyboard where it was.
// A screen closed right after a box on it was answered was made active
// again by the box's closing, and a window manager does not always give
// the keyboard to another window once that one has gone.
void giveKeyboardBack(const Opener& opener) {
    if (!opener.window || !opener.window->isVisible()) return;
    if (opener.focus && opener.focus->isVisible() && opener.focus->isEnabled())
        opener.focus->setFocus(Qt::ActiveWindowFocusReason);
    opener.window->raise();
    opener.window->activateWindow();
}

}  // namespace

ModalScreen::ModalScreen(QWidget* parent) : QDialog(parent) { setModal(true); }

int ModalScreen::showModal() {
    const Opener opener = openerOf(*this);
    const int result = exec();
    giveKeyboardBack(opener);
    return result;
}

void ModalScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    followScreen(*this);
    firstDisplayOk_ = firstDisplay();
    // Closed once the event loop of exec() runs, so exec() returns at once.
    if (!firstDisplayOk_) QTimer::singleShot(0, this, &QDialog::reject);
}

}  // namespace ostrand::ui
