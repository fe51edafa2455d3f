// The reception program's own lines in the system log: Start, End and
// Cancel, laid on the same columns as the system log library's lines.
#pragma once

#include <string_view>

namespace reception {

struct RunState;

enum class SysLogLine { Start, End, Cancel };

// `exitCode` names the End line's result; `message` is a Cancel line's text.
void writeSysLog(RunState& state, SysLogLine line, int exitCode, std::string_view message = {});

}  // namespace reception
