// The run of the submission file screen, without its window: the
// submission file of the form kind in work written by the data store
// library from every listed store file, the date recorded, and the result
// copied into the chosen place and over the kind's own store file. Paths
// are code page 932 texts; every failure is shown (through the message
// journal) before the function returns.
#pragma once

#include <string>
#include <vector>

namespace ostrand::exchange {

// True when both paths name one existing file (same device and inode,
// found without regard to the letter case of the last name).
bool sameFile(const std::string& a, const std::string& b);

// Writes the submission file of CurrentChosahyoKbn from `stores` (in list
// order) after the overwrite question for `target`; records the date on
// success and "―" on a failed writer run, after which the kind has no
// submission file in OUT_DATA. False when the run did not complete.
bool MakeNohinFile(const std::string& target, const std::vector<std::string>& stores);

// Copies the new submission file to `target` and over the own store file;
// a copy onto the file itself counts as done. A failure is shown.
bool copySubmission(const std::string& target);

}  // namespace ostrand::exchange
