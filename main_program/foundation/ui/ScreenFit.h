// A screen made at a fixed size, on a screen smaller than the form: its
// controls scroll inside a window that fits the screen's available area
// (less taskbars and panels), so that every control stays within reach of
// mouse and keyboard. Where the framed window fits, the window is left as
// designed. The window follows the screen it is on: another screen, or
// another size of its available area, fits it anew.
#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace ostrand::ui {

// Where the window of a form of `form` size, framed, does not fit the
// available area of `screen`: moves the window's controls into a scroll
// area filling the window, sizes the window to the area, and lets the view
// follow the focus; the window can be resized, up to the whole form, and
// (when the window system does not show it yet) maximised. Where it fits,
// the window holds the form as designed, at its fixed size: a scrolling
// window gets its controls back. The controls keep their Tab order, and the focus stays
// where it was through the move: in a grid, on the same cell, with its
// editor, where one is open, holding what was typed. Called again once the
// window's frame is known, it sizes a scrolling window anew.
void fitToScreen(QWidget& window, QSize form, const QScreen& screen);

// The one call for a screen made at the fixed size `form` that opens in
// the middle of its screen, made as it is placed: fitted to its screen
// (before it is shown, that of the window it is opened over) and placed in
// the middle of the available area (centreOnScreen); once the window
// system has framed it, fitted and placed again with its own frame. From
// then on, as it follows its screen (followScreen), it is fitted anew and
// brought, framed, inside the available area.
void centreFitted(QWidget& window, QSize form);

// The one call for a screen made at the fixed size `form` that Qt places
// over the window it is opened over, made before it is shown: at its first
// showing it is fitted to its screen before Qt places it, and once the
// window system has framed it, fitted again with its own frame and brought
// inside the available area; from then on it follows its screen as
// centreFitted has it.
void fitOverOpener(QWidget& window, QSize form);

}  // namespace ostrand::ui
