// The caption of the program's main screens: the program title and the
// version the configuration expects of the program.
#pragma once

#include <QString>

namespace ostrand::nav {

// [SYS]PG_NAME + " (Ver." + [VERSION]EXE_MENU + ")".
QString programCaption();

}  // namespace ostrand::nav
