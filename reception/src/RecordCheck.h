// One record through the check library of its form kind, in mode 1.
#pragma once

#include <cstdint>
#include <string>

namespace reception {

struct RunState;

// Clears the CheckLevel of every check-message row and checks the body of
// `line` (a whole record of the run's kind). Returns the check result 0 to 7.
int32_t checkRecord(RunState& state, const std::string& line);

}  // namespace reception
