// The local clock. Tests and end-to-end runs fix it through the environment
// variable TZSYS_FIXED_TIME ("YYYYMMDDhhmmss").
#pragma once

#include <ctime>
#include <optional>

namespace platform {

// Broken-down local time with its weekday; nullopt when the clock cannot be
// read or TZSYS_FIXED_TIME is set but holds no valid date and time.
std::optional<std::tm> localNow();

}  // namespace platform
