// Test seam of the file layer: makes the Nth operation of a kind fail.
// Set in-process with failNth(), or across libraries and child processes
// with the environment variable TZSYS_FAULT="<op>:<n>" (op one of open,
// write, fsync, rename); counting starts again whenever the value changes.
#pragma once

namespace platform::fault {

enum class Op { Open, Write, Fsync, Rename };

// True when this operation is to fail (counts the operation).
bool shouldFail(Op op);

void failNth(Op op, int n);
void reset();

}  // namespace platform::fault
