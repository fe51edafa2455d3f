// The caption of the program's screens: the program title and the version
// the configuration expects of the program.
#pragma once

#include <QString>

namespace ostrand::ui {

// [SYS]PG_NAME + " (Ver." + [VERSION]EXE_MENU + ")", as read at start-up.
QString programCaption();

}  // namespace ostrand::ui
