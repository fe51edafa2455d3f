/*
 * Gives the program state's work mode number as a WorkMode, unchecked.
 */
#include "entry/WorkMode.h"

#include "ostrand/ProgramState.h"

namespace ostrand::entry {

WorkMode currentWorkMode() { return static_cast<WorkMode>(state().CurrentSagyoKbn); }

}  // namespace ostrand::entry
