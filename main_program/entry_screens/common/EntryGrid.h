// A grid of an entry screen: named for tests and assistive tools, in the
// screen's 9-point font, with headings in the size the screen gives.
#pragma once

#include <QString>

class QWidget;

namespace grid {
class GridControl;
}

namespace ostrand::entry {

grid::GridControl* makeEntryGrid(QWidget* parent, const QString& name, double headingPoints);

}  // namespace ostrand::entry
