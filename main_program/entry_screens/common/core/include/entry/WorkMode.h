// The entry screens' names of the foundation's work modes, until they all
// name them from the foundation.
#pragma once

#include "ostrand/WorkMode.h"

namespace ostrand::entry {
using ostrand::currentWorkMode;
using ostrand::editable;
using ostrand::WorkMode;
}  // namespace ostrand::entry
