// The screen as openbox manages it under Xvfb, for the tools that check
// where windows lie: the work area (the screen less the panels) set through
// openbox's margins, a window's frame as the X server has it, and openbox
// falling behind as on a busy computer.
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

// The same for a work area given in device pixels, which no whole number
// of pixels may tell at a scale such as 150 %.
QRect setOpenboxDeviceWorkArea(const QString& configuration, QSize area);

// The screen's size in device pixels, as the X server has it.
QSize screenOnXServer();

// The frame in device pixels as the X server has it: the window's place and
// size with the extents of the window manager's frame round it (xwininfo,
// xprop); empty when they cannot be read. Qt tells a frame at a scale of
// 150 % in whole pixels, each rounded: it may lie inside the work area
// while the frame itself does not.
QRect frameOnXServer(const QWidget& window);

// The frame as frameOnXServer reads it once the window manager has framed
// the window and the frame stands still (read alike over a few tenths of a
// second); empty when it does not within `limitMs`.
QRect stillFrameOnXServer(QWidget& window, int limitMs);

// Keeps openbox from answering anyone for `ms` milliseconds, as a window
// manager left without the processor on a busy computer: its process is
// stopped, and goes on by a process of its own, whatever becomes of the
// caller. False when openbox's process is not known.
bool holdOpenbox(int ms);

}  // namespace ostrand::test
