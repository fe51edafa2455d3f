// The control table of the member screen's frame: every label, button and
// frame with its place and size in twips, as designed. The error list's
// controls are the error-list frame's.
#pragma once

#include <span>

#include "ui/ControlTable.h"

namespace ostrand::member {

std::span<const ui::ControlRow> frameControls();

// The form's width and height in twips: the window's inside where the
// screen holds the whole form.
inline constexpr int kWindowWidth = 15270;
inline constexpr int kWindowHeight = 11055;

}  // namespace ostrand::member
