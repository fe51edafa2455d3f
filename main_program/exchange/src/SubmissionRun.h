// The run of the submission file screen, without its window: the
// submission file of the form kind in work written by the data store
// library from every listed store file, the result copied into the chosen
// place and over the kind's own store file, and then the date recorded.
// The kind has no date while the files change, so a run cut short never
// leaves a date standing for files that are not all in place. Paths are
// code page 932 texts; every failure is shown (through the message
// journal) before the function returns.
#pragma once

#include <string>
#include <vector>

namespace ostrand::exchange {

// True when both paths name one existing file (same device and inode,
// found without regard to the letter case of the last name).
bool sameFile(const std::string& a, const std::string& b);

// Writes the submission file of CurrentChosahyoKbn from `stores` (in list
// order) after the overwrite question for `target`, the kind's date first
// set to "―"; a failed writer run leaves the kind no submission file in
// OUT_DATA. False when the run did not complete.
bool MakeNohinFile(const std::string& target, const std::vector<std::string>& stores);

// Copies the new submission file to `target` and over the own store file
// (a copy onto the file itself counts as done), then records the day as
// the kind's date. A failure is shown and leaves the date "―".
bool copySubmission(const std::string& target);

}  // namespace ostrand::exchange
