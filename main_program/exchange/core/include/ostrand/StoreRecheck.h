// The re-check after a data reception: every live record of the kind's
// store file, in store order and each by its own numbering number, goes
// through the program's own checks and gets their status, with one read of
// the store and one atomic write through the data store library's batch.
// A household is checked with D00 and A17 set, against the other
// households as they will be stored.
#pragma once

#include <cstdint>
#include <string>

namespace ostrand {

struct RecheckResult {
    bool checked = false;    // the check-message table loaded and the store read
    int32_t storeRtn = 0;    // the batch's status: 0 the store was written
    int32_t forms = 0;       // live records put through the checks
    int32_t errors = 0;      // of them stored with status "1"
    int32_t warnings = 0;    // ... "2"
    int32_t keptStatus = 0;  // records whose check could not run
    int32_t unreadable = 0;  // records skipped
    bool written() const { return checked && storeRtn == 0; }
};

// Re-checks the store of form kind `kind` ("1" to "3", CurrentChosahyoKbn)
// at `storePath` (code page 932), under the store's lock that the caller
// holds (the reception run's). A record's new status is the highest
// level of its check; when a count or amount item holds no number, or when
// its check could not run, the status stays at least as severe as the one
// stored ("1" when that was "0"). A failed check is shown once for the run,
// as is a record that could not be read. Nothing is written when the table
// does not load or the store cannot be read; a failed write leaves the
// store as it was.
RecheckResult recheckStore(const std::string& kind, const std::string& storePath);

// The more severe of two check statuses: "1", then "2", then "0".
std::string moreSevereStatus(const std::string& a, const std::string& b);

}  // namespace ostrand
