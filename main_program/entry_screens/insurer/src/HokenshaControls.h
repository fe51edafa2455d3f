// The control table of the insurer screen's frame: every label, button and
// frame with its place and size in twips. The error list frame builds its
// own controls.
#pragma once

#include <span>

#include "ui/ControlTable.h"

namespace ostrand::insurer {

std::span<const ui::ControlRow> frameControls();

// Width and height of the window's inside, in twips.
inline constexpr int kWindowWidth = 15270;
inline constexpr int kWindowHeight = 11100;

}  // namespace ostrand::insurer
