// Which window of the program the clerk is in: the one that had the
// keyboard last, and the windows that count as the modal window in front.
#pragma once

class QWidget;

namespace ostrand::ui {

// From now on the window that has the keyboard is remembered. Asking again
// changes nothing.
void rememberLastActiveWindow();

// The window of the program that had the keyboard last, while it is not
// deleted; null before any had it. Shown or not.
QWidget* lastActiveWindow();

// `window` is `front` or was opened from it (its parents, across windows):
// a log viewer or a cancel box opened from a modal screen goes with it.
bool isOrOpenedFrom(const QWidget* window, const QWidget& front);

}  // namespace ostrand::ui
