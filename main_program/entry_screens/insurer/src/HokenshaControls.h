// The control table of the insurer screen's frame: every label, button and
// frame with its place and size in twips. The error list frame builds its
// own controls.
#pragma once

#include <span>

#include "ui/ControlTable.h"

namespace ostrand::insurer {

std::span<const ui::ControlRow> frameControls();

// The form's width and height in twips: the window's inside where the
// screen holds the whole form.
inline constexpr int kWindowWidth = 15270;
inline constexpr int kWindowHeight = 11055;

}  // namespace ostrand::insurer
