// The look every screen shares: the IPA fonts in place of the
// Windows ones, sizes given in twips, colours given as the screens' BGR
// integers, and the small widgets every screen builds the same way, named
// so that tests find them by control name and assistive tools by caption.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "grid/GridColors.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class QWidget;

namespace grid {
class GridControl;
}

namespace ostrand::ui {

// Colours of the screens (0x00BBGGRR).
namespace bgr {
inline constexpr uint32_t Red = 0x000000FF;
inline constexpr uint32_t Navy = 0x00800000;
inline constexpr uint32_t White = 0x00FFFFFF;
inline constexpr uint32_t ChosenKind = 0x00C0C0FF;
}  // namespace bgr

QColor fromBgr(uint32_t color);
// The system's button face.
QColor buttonFace();

// Pixels of a length in twips, as the grids take them.
constexpr int px(int twips) { return grid::fromTwips(twips); }

// "ＭＳ Ｐゴシック" of the screens: the proportional IPA Gothic.
QFont screenFont(double points, bool bold = false);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        double points = 9.75);
QComboBox* makeList(QWidget* parent, const char* name, const QString& tip, int widthTwips);
QLineEdit* makeBox(QWidget* parent, const char* name, const QString& tip, int widthTwips);

// Ties an entry field to the caption beside it: the caption is the field's
// buddy and its text the field's accessible name (the accessibility bus
// sees no object names); a label that shows a value announces the caption
// and the value (CaptionedValue.h).
void tieCaption(QLabel* caption, QWidget* field);

// A grid's control name as its object and accessible name, on the grid and
// on the table view that the accessibility bus sees.
void nameGrid(grid::GridControl* grid, const char* name);

// A grid that lists rows to read or pick, not to enter: Tab passes on to
// the next control instead of walking its cells round and round.
void passTabOn(grid::GridControl* list);

// Chains the tab order through `stops` in the order given (a grid's stop
// is its table view).
void chainTabOrder(std::initializer_list<QWidget*> stops);

// The heading of a window without a title line: its caption and its
// accessible name.
void setHeading(QWidget& window, const QString& heading);

// Makes `button` the cancel button of its window: Esc presses it while it
// is enabled, wherever the focus stands in the window. A list open over
// the window (a combo box's or a grid cell's) takes Esc to close itself.
void pressedByEsc(QPushButton* button);

// The frame the window system puts round a window: its own once it is
// framed. Until then, that of an opener framed alike (both of a fixed size,
// or both resizable); else the one the window manager told it gives a
// window of that kind (askWindowManagerForFrames); else the nearest framed
// opener's (none without one).
QMargins windowFrame(const QWidget& window);

// Asks the window manager, once, how it frames a window of a fixed size and
// one that can be resized, which it may frame otherwise (openbox puts a
// grip along the foot of the latter); its answers come in later. Nothing
// where the program is not on an X server.
void askWindowManagerForFrames();

// Places a window, framed, in the middle of the available area of its
// screen; one larger than the area keeps its top and left edges, its title
// and heading, inside it. A window manager frames a window only as it maps
// it, after the program placed it: a window not yet shown is placed again
// once it is, with its own frame. `sizeFirst`, when given, sizes the window
// before each placement. From then on the window follows its screen
// (followScreen), kept inside the available area.
void centreOnScreen(QWidget& window, const std::function<void()>& sizeFirst = {});

// Whether Qt tells the screen's places and sizes in whole pixels rounded
// from device pixels, as at a scale such as 150 %.
bool roundsDevicePixels(const QScreen& screen);

// Whether a window, framed, lies inside the available area of its screen,
// to the device pixel.
bool insideScreen(const QWidget& window);

// The room for the inside of the window on `screen`: the available area
// less the window's frame (windowFrame), so that the window, framed, lies
// inside the area to the device pixel.
QSize roomOnScreen(const QWidget& window, const QScreen& screen);

// Brings a window, framed, inside the available area of its screen: one
// that can be resized (its least size short of its most) is sized down to
// the room the area leaves it (roomOnScreen) where it is larger, to no
// less than its least size; then the window is moved the least way. One
// larger than the area all the same keeps its top and left edges inside
// it.
void keepOnScreen(QWidget& window);

// Moves a window so that its inside (the window less its frame) stands at
// `inside`; where the window, framed, would then reach past the available
// area of its screen, the least way from there that keeps it inside. Before
// the window system frames the window, by the frame of its opener.
void placeOnScreen(QWidget& window, QPoint inside);

// The screen's heading: a bordered, centred title, which also names its
// window for assistive tools.
QLabel* makeTitle(QWidget* parent, const QString& text);

// Back colour of a button or the base colour of an entry field.
void setBackColor(QWidget* widget, const QColor& color);
QColor backColor(const QWidget* widget);
// Text colour of a label or a frame's caption while it is enabled.
void setTextColor(QWidget* widget, const QColor& color);

}  // namespace ostrand::ui
