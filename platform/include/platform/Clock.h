// The local clock. Tests and end-to-end runs fix it through the environment
// variable TZSYS_FIXED_TIME ("YYYYMMDDhhmmss").
#pragma once

#include <ctime>
#include <optional>

namespace platform {

// Broken-down local time; nullopt when the clock cannot be read.
std::optional<std::tm> localNow();

}  // namespace platform
