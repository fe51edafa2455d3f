#include "ui/ModalScreen.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "ui/KeyboardElsewhere.h"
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
// the keyboard to another window once that one has gone: it may give it
// to another program. A screen that closes by itself while the clerk is
// in another program (`clerkAway`) leaves the keyboard and the windows
// there.
void giveKeyboardBack(const Opener& opener, bool clerkAway) {
    if (!opener.window || !opener.window->isVisible()) return;
    if (opener.focus && opener.focus->isVisible() && opener.focus->isEnabled())
        opener.focus->setFocus(Qt::ActiveWindowFocusReason);
    if (clerkAway) return;
    opener.window->raise();
    opener.window->activateWindow();
}

}  // namespace

ModalScreen::ModalScreen(QWidget* parent) : QDialog(parent) { setModal(true); }

int ModalScreen::showModal() {
    const Opener opener = openerOf(*this);
    const int result = exec();
    giveKeyboardBack(opener, std::exchange(closedWithTheClerkAway_, false));
    return result;
}

void ModalScreen::done(int result) {
    // Asked before the screen goes, when a window manager may give the
    // keyboard to any window.
    closedWithTheClerkAway_ = anotherProgramHasTheKeyboard();
    QDialog::done(result);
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
