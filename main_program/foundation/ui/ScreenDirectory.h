// The work screens that the menus open, by name. The subsystems that build
// a screen register its opener at start-up; a menu button whose screen is
// not there yet tells the operator so (message B0900) and opens nothing.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "ostrand/FormKind.h"

class QWidget;

namespace ostrand::ui {

// Shows the screen modally over `opener` and returns when it has closed.
using ScreenOpener = std::function<void(QWidget* opener)>;

// Registers (or, with an empty opener, removes) the screen of a name such
// as "frmSetai" or "frmNohinList".
void registerScreen(std::string_view name, ScreenOpener opener);
bool hasScreen(std::string_view name);

// Opens the named screen; true when there was one. Otherwise message B0900
// names the function (`caption`, the button's text) and false.
bool openScreen(std::string_view name, QWidget* opener, const QString& caption);

// The name of the entry screen of a form kind.
const char* entryScreenOf(FormKind kind);

}  // namespace ostrand::ui
