// The window side of the one message-box function: a QMessageBox built
// from the box's style, the waiting notice, and the beep. Installed once at
// start-up; tests run headless and never reach it.
#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>

#include "ostrand/MessageBoxSeam.h"

namespace ostrand::ui {

// The dialog of a box: icon and buttons from its style, the buttons read
// as in a Japanese Windows box, texts decoded from code page 932, CR line
// breaks as new lines. Esc and the window's close answer a box with a
// cancel button Cancel, one with OK alone OK; a question with Yes and No
// only is answered by one of them alone, its title bar offering no close.
// No box's title bar offers minimise or maximise. Every dialog has the
// objectName "msgBox".
std::unique_ptr<QMessageBox> buildMessageBox(const msgbox::Box& box, QWidget* parent = nullptr);

// The answer of a pressed button (1 OK, 6 Yes, 7 No).
int32_t answerOf(QMessageBox::StandardButton button);

// The dialog of a waiting notice: the box's text with one button, "中止"
// (objectName "cmdStop", also pressed by Esc and the close box), which
// stops the wait; a timer asks `ready` every msgbox::kWaitPollInterval and
// closes the dialog once it answers true (never asking again). objectName
// "waitBox".
std::unique_ptr<QMessageBox> buildWaitBox(const msgbox::Box& box,
                                          const std::function<bool()>& ready,
                                          QWidget* parent = nullptr);

// Shows the waiting notice modally: true once ready, false when stopped.
bool presentWaitBox(const msgbox::Box& box, const std::function<bool()>& ready,
                    QWidget* parent = nullptr);

// Makes msgbox::show and msgbox::waitUntil present its boxes modally over
// the window in front (the modal window in front, else the window that has
// the keyboard or had it last, else a window of the program on the screen)
// and beep with the desktop.
void installMessageBoxPresenter();

}  // namespace ostrand::ui
