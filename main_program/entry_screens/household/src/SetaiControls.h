// The control table of the household screen's frame: every label, button,
// frame and scroll bar with its place and size in twips, as designed.
#pragma once

#include <span>

#include "ui/ControlTable.h"

namespace ostrand::household {

std::span<const ui::ControlRow> frameControls();

// The form's width and height in twips: the window's inside where the
// screen holds the whole form.
inline constexpr int kWindowWidth = 15270;
inline constexpr int kWindowHeight = 11100;

}  // namespace ostrand::household
