// The run of the submission file screen, without its window: the
// submission file of the form kind in work written by the data store
// library from every listed store file, the result copied into the chosen
// place and over the kind's own store file, and then the date recorded.
// The kind has no date while the files change, so a run cut short never
// leaves a date standing for files that are not all in place.
//
// From before the date is set to "―" until the day is recorded (or the run
// has failed) the run holds the own store's lock: a form another program
// stores waits until the copy is over the store, and is never read before
// the copy and then replaced by it. The lock is taken only once the user
// has answered, and let go before a failure is shown. Paths are code page
// 932 texts; every failure is shown (through the message journal) before
// the function returns.
#pragma once

#include <string>
#include <vector>

namespace ostrand::exchange {

// True when both paths name one existing file (same device and inode,
// found without regard to the letter case of the last name).
bool sameFile(const std::string& a, const std::string& b);

enum class SubmissionEnd {
    Done,        // every file in place and the day recorded as the kind's date
    NotWritten,  // refused or failed before any copy; the kind keeps no
                 // submission file in OUT_DATA once the writer has run, and
                 // its earlier file and date when the date could not be
                 // made "―"
    NotCopied,   // a copy, the date, or the own store's lock failed (shown);
                 // the date is "―" and the kind keeps no submission file in
                 // OUT_DATA once the writer has run
    Stopped,     // the user stopped waiting for the own store or for the
                 // configuration file: nothing changed
};

// The run for CurrentChosahyoKbn: the overwrite question for `target`, then
// under the own store's lock the date set to "―", the submission file
// written from `stores` (in list order, the own store first), copied to
// `target` and over the own store file (a copy onto the file itself counts
// as done), and the day recorded.
SubmissionEnd runSubmissionFiles(const std::string& target, const std::vector<std::string>& stores);

}  // namespace ostrand::exchange
