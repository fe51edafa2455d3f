// Turning the screens' colour integers into colours on screen.
#pragma once

#include "grid/CellTypes.h"

#include <QColor>

namespace grid {

// 0x00BBGGRR to a colour; a system colour (high bit set) takes the colour
// of its role in the application's palette.
QColor toQColor(Bgr color);
// A colour back to 0x00BBGGRR.
Bgr toBgr(const QColor& color);

// Sizes in the screens' layouts are twips (1/1440 inch): pixels at 96 dpi.
constexpr int fromTwips(int twips) { return (twips * 96 + 720) / 1440; }

}  // namespace grid
