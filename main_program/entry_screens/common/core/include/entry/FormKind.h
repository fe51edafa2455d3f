// The entry screens' names of the foundation's form kinds, until they all
// name them from the foundation.
#pragma once

#include "ostrand/FormKind.h"

namespace ostrand::entry {
using ostrand::FormKind;
using ostrand::kindDigit;
}  // namespace ostrand::entry
