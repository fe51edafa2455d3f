/*
 * Reads the current work mode afresh from the program state, by a plain cast.
 */
#include "ostrand/WorkMode.h"

#include "ostrand/ProgramState.h"

namespace ostrand {

WorkMode currentWorkMode() { return static_cast<WorkMode>(state().CurrentSagyoKbn); }

}  // namespace ostrand
