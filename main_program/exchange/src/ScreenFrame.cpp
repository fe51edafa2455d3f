/*
 * Gives an exchange dialog its object name, window flags, font, heading and fixed size, then
 * builds its controls from the table and returns them for lookup by name.
 */
#include "ScreenFrame.h"

#include <QDialog>

#include "ui/ScreenLook.h"

namespace ostrand::exchange {

QSize designedSize(const rows::Window& window) {
    return {ui::px(window.width), ui::px(window.height)};
}

ui::Controls frameScreen(QDialog& screen, const char* name, const QString& heading,
                         const rows::Window& window, std::span<const ui::ControlRow> table) {
    screen.setObjectName(QString::fromLatin1(name));
    // CustomizeWindowHint drops the default title bar buttons, so just the hints named here apply.
    screen.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    screen.setFont(ui::screenFont(rows::kPoints));
    ui::setHeading(screen, heading);
    screen.setFixedSize(designedSize(window));
    return ui::buildControls(screen, table);
}

}  // namespace ostrand::exchange
