// An entry form on a screen smaller than the form: its controls scroll
// inside a window that fits the screen's available area (less taskbars and
// panels), so that every control stays within reach of mouse and keyboard.
// Where the framed window fits, the window is left as designed.
#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace ostrand::entry {

// Where the window of a form of `form` size, framed, does not fit the
// available area of `screen`: moves the window's controls into a scroll
// area filling the window, sizes the window to the area, and lets the view
// follow the focus; the window can be resized, up to the whole form, and
// (when it is not made yet) maximised. Else changes nothing. Called again
// once the window's frame is known, it sizes a scrolling window anew.
void fitToScreen(QWidget& window, QSize form, const QScreen& screen);

}  // namespace ostrand::entry
