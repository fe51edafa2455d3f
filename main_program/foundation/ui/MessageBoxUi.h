// The window side of the one message-box function: a QMessageBox built
// from the box's style, and the beep. Installed once at start-up; tests
// run headless and never reach it.
#pragma once

#include <QMessageBox>
#include <memory>

#include "ostrand/MessageBoxSeam.h"

namespace ostrand::ui {

// The dialog of a box: icon and buttons from its style, the buttons read
// as in a Japanese Windows box, texts decoded from code page 932, CR line
// breaks as new lines. Every dialog has the objectName "msgBox".
std::unique_ptr<QMessageBox> buildMessageBox(const msgbox::Box& box, QWidget* parent = nullptr);

// The answer of a pressed button (1 OK, 6 Yes, 7 No).
int32_t answerOf(QMessageBox::StandardButton button);

// Makes msgbox::show present its boxes modally and beep with the desktop.
void installMessageBoxPresenter();

}  // namespace ostrand::ui
