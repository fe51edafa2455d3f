/*
 * Creates a grid under the given parent, then sets its name and fonts before returning it.
 */
#include "common/EntryGrid.h"

#include "grid/GridControl.h"
#include "ui/ScreenLook.h"

namespace ostrand::entry {

grid::GridControl* makeEntryGrid(QWidget* parent, const QString& name, double headingPoints) {
    auto* g = new grid::GridControl(parent);
    // Holds the bytes that constData() points into while nameGrid reads them.
    const QByteArray latin = name.toLatin1();
    ui::nameGrid(g, latin.constData());
    g->setFont(ui::screenFont(9));
    g->setHeadingFont(ui::screenFont(headingPoints));
    return g;
}

}  // namespace ostrand::entry
