/*
 * Joins the title held in the program state with a version that is read from the configuration
 * file again at each call.
 */
#include "ProgramCaption.h"

#include <string>

#include "ostrand/Configuration.h"
#include "ostrand/ProgramState.h"
#include "ui/QtText.h"

namespace ostrand::nav {

QString programCaption() {
    const ProgramState& s = state();
    std::string version;
    vn_GetIni(s.IniFilePath, "VERSION", "EXE_MENU", version);
    return ui::fromCp932(s.PG_NAME + " (Ver." + version + ")");
}

}  // namespace ostrand::nav
