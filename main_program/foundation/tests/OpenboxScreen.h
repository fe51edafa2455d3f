// The screen as openbox manages it under Xvfb, for the tools that check
// where windows lie: the work area (the screen less the panels) set through
// openbox's margins, and a window's frame as the X server has it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace ostrand::test {

// Writes openbox's margins to the configuration file given so that the
// work area is `area` at the top left of the screen (the whole screen when
// empty), has openbox read it again and waits until the program sees it.
// The work area in device pixels, as openbox counts them.
QRect setOpenboxWorkArea(const QString& configuration, QSize area);

// The frame in device pixels as the X server has it: the window's place and
// size with the extents of the window manager's frame round it (xwininfo,
// xprop); empty when they cannot be read. Qt tells a frame at a scale of
// 150 % in whole pixels, each rounded: it may lie inside the work area
// while the frame itself does not.
QRect frameOnXServer(const QWidget& window);

}  // namespace ostrand::test
