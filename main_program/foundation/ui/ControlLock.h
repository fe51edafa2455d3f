// Locking and unlocking the frames, option buttons and check boxes of an
// entry screen by the work mode, found by their kind and name so that one
// procedure serves every entry screen. Grids are left alone, and so is the
// error-list frame "fraErr".
#pragma once

class QWidget;

namespace ostrand::ui {

// Enables (true) or disables every group box other than "fraErr", every
// check box and every radio button of the screen; unlocking also paints
// them, and the input area "picInput", in the button-face colour. Locking
// changes no colour.
bool tz_CtlRock(bool enable, QWidget& screen);

}  // namespace ostrand::ui
