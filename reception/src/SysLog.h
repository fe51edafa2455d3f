// The reception program's own lines in the system log: Start, End, Cancel
// and the warning that the reception log cannot be written, laid on the
// same columns as the system log library's lines.
#pragma once

#include <string_view>

namespace reception {

struct RunState;

enum class SysLogLine { Start, End, Cancel, Warning };

// `exitCode` names the End line's result; `message` is a Cancel or Warning
// line's text. A system log that cannot be written loses the line, and the
// first such loss of the run is said on standard error; the run goes on.
void writeSysLog(RunState& state, SysLogLine line, int exitCode, std::string_view message = {});

}  // namespace reception
