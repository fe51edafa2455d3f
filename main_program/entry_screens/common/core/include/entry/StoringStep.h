// The one storing step of the entry screens: the form written to the store
// of its kind, with the kind's submission withdrawn for the write, since a
// submission file made before the write no longer matches the store; an
// update or delete only over the form as it was read. Also the rule that a
// form is written only after a check run that completed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ostrand/WorkMode.h"

namespace ostrand::entry {

// What a write does to the store; the values are the store's operations.
enum class StoreWork : int32_t { Register = 1, Update = 2, Delete = 3 };

// The write a work mode makes: new registers, modify updates, delete marks
// deleted; inquiry and print never write (nullopt).
std::optional<StoreWork> storeWorkOf(WorkMode mode);

// How far the check run before a write went. A form is written only after
// a run that took the grids into the record and ran the checks to their
// end; what the checks found never stops the write (it goes with the record
// as its check status).
struct CheckRun {
    bool gridsTaken = false;
    bool checked = false;
};
bool checkRunCompleted(const CheckRun& run);

// Writes `recordLine` (code page 932, header and body of form kind
// `chosahyoKbn`) to the kind's store as `work`, with the line's check
// status, the kind's submission withdrawn for the write
// (SubmissionWithdrawal): at no point does a recorded submission date or
// file stand older than the store, and a write that leaves the store as it
// was leaves the submission as it was. The store's lock is held
// (StoreHold) from before the withdrawal until it is settled, and let go
// before any box is shown. A new form
// whose number another writer took meanwhile takes the next free number.
// An update or a delete is made only while the stored form is `asRead`
// (the line as the record in memory held it when the screen read it; a
// register ignores it). LastRtn receives the store's status.
// - Success: the record in memory holds the line as stored (with the
//   store's stamps and number), KnrTable the store's counts, the
//   submission withdrawn; a submission file that could not go is named in
//   B0080, the write staying done. True.
// - Stopped: the user stopped waiting for a store, or for the
//   configuration file that the withdrawal writes, that another program
//   holds. Nothing is shown further after the store's notice; after the
//   configuration file's, B0900 says that nothing was updated. The record
//   in memory, the store and the submission are as they were; LastRtn is
//   kRenewalStopped. False.
// - Submission not withdrawn: the configuration file cannot take the
//   withdrawal's "―". Nothing is written; B0080 names the configuration
//   file (or the submission file when it could not come back), the record
//   in memory and the store are as they were; LastRtn 0. False.
// - Settings changed: another program saved other basic settings than
//   those this program holds (settingsAsRead); B0900 says so, nothing is
//   written, LastRtn is kSettingsChanged. False.
// - Changed or deleted since it was read (StoredSinceRead): nothing is
//   written, the user is told to open the form again (a deleted one to
//   search again); the record in memory, the store and the submission are
//   as they were, LastRtn 0. False.
// - Failure: B0010 with the action ("登録", for a delete "削除"),
//   "TZLH_CyosaDataRenewal" and "RTN = " and the status (no second box when
//   the store call was stopped by a run-time error already reported); a
//   write that found the disk full logs the same line and shows B0081 that
//   the disk has no space left instead. The record in memory is as it was
//   before the call; with the store left as it was, the submission file
//   and its date are as they were (a file or date that cannot come back
//   leaves the submission withdrawn, named in B0080 after the failure's
//   message). False.
bool storeForm(const std::string& chosahyoKbn, StoreWork work, std::string_view recordLine,
               std::string_view asRead);

}  // namespace ostrand::entry
