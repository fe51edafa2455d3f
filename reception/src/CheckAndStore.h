// The check and store run: every record of the pre-checked input file is
// checked with the kind's check library and stored with the next numbering
// number of the store file; a failed run leaves the store as it was.
#pragma once

namespace reception {

struct RunState;

// The run's exit code: 0, 1, 4, 5, 7, 8 or 12.
int checkAndStore(RunState& state);

}  // namespace reception
