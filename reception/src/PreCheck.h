// The pre-check of the whole input file before anything is stored: its size
// against the kind's line length, then every line's length, kind, year,
// prefecture, insurer and the kind's group and count items against the
// installation's settings. Every finding is reported, in file order.
#pragma once

namespace reception {

struct RunState;

// 0 no finding, 5 the input file cannot be read, 9 its size does not fit
// the kind, 15 at least one finding (the reception log is then written).
int preCheck(RunState& state);

}  // namespace reception
