// The window every exchange screen is: a dialog of a fixed size with a
// title line and no window buttons, in the screens' font, named for its
// tests and headed for assistive tools, holding the controls of its table.
#pragma once

#include <QSize>
#include <span>

#include "ExchangeRows.h"
#include "ui/ControlTable.h"

class QDialog;
class QString;

namespace ostrand::exchange {

// The window's size as designed.
QSize designedSize(const rows::Window& window);

// Frames `screen` and builds the controls of `table` on it.
ui::Controls frameScreen(QDialog& screen, const char* name, const QString& heading,
                         const rows::Window& window, std::span<const ui::ControlRow> table);

}  // namespace ostrand::exchange
