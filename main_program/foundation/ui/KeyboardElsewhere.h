// The keyboard stays where the clerk is. A window the program shows on its
// own while another program has the keyboard (the waiting notice once a
// store stays busy, a box at the end of a long step, the printer dialog
// after a slow print system) comes up over its screen without taking the
// keyboard, every key typed into the other program reaching it, and asks
// for the clerk's attention as desktop programs do: its taskbar entry is
// marked. Once the clerk comes back to the program, it is in front and
// answers. A window shown while the program shows no other (the program
// starting) or while the program answers a request the clerk made through
// the window manager (its close asked from a taskbar) comes as ever.
// Within the program, the keyboard coming to a window a modal window
// blocks, or leaving one, however late the program hears of it, stays
// with the window the clerk was in: one opened from the modal window keeps
// it.
#pragma once

namespace ostrand::ui {

// Another program has the keyboard: on X, as the X server and the window
// manager say at this moment, however late the program hears of it.
bool anotherProgramHasTheKeyboard();

// From now on windows come up as above. Asking again changes nothing.
void leaveTheKeyboardWhereTheClerkIs();

}  // namespace ostrand::ui
