// Test seam of the file layer: makes the Nth operation of a kind fail.
// Set in-process with failNth(), or across libraries and child processes
// with the environment variable TZSYS_FAULT, a comma-separated list of
// "<op>:<n>" (op one of open, write, fsync, rename, link), each counted on
// its own; counting starts again whenever the value changes. "<op>:<n>:kill"
// kills the process with SIGKILL instead, just before that operation, as a
// writer killed midway would end; "<op>:<n>:stop" stops it there (SIGSTOP)
// and lets the operation go ahead once it is continued (SIGCONT), so that
// a test can run another program at that very point.
// A failing operation sets errno as the real failure most worth testing
// would: open EACCES (a write-protected folder), write ENOSPC (disk full),
// fsync EIO (the device gone), rename EACCES (the target may not be
// replaced), link EXDEV (no hard link to be had there), so that callers
// which map errno are tested on these paths too.
#pragma once

namespace platform::fault {

enum class Op { Open, Write, Fsync, Rename, Link };

// True when this operation is to fail, with errno then set as above
// (counts the operation).
bool shouldFail(Op op);

void failNth(Op op, int n);
void reset();

}  // namespace platform::fault
