/*
 * Builds the caption from the program state as code page 932 bytes, then decodes it.
 */
#include "ui/ProgramCaption.h"

#include "ostrand/ProgramState.h"
#include "ui/QtText.h"

namespace ostrand::ui {

QString programCaption() {
    const ProgramState& s = state();
    return fromCp932(s.PG_NAME + " (Ver." + s.Settings["EXE_MENU"] + ")");
}

}  // namespace ostrand::ui
