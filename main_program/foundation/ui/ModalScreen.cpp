#include "ui/ModalScreen.h"

#include <QTimer>

#include "ui/ScreenFollower.h"

namespace ostrand::ui {

ModalScreen::ModalScreen(QWidget* parent) : QDialog(parent) { setModal(true); }

int ModalScreen::showModal() { return exec(); }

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
