// A data reception of the form kind in work (CurrentChosahyoKbn) without
// its window: the reception log out of the way, the store's lock taken, the
// kind's submission withdrawn and the store kept aside, the reception
// program (which takes the lock over), the re-check of what it stored, the
// reception log with the program's own counts, the end line and the log
// shown. The window supplies the two steps that need it.
//
// The submission goes aside under the lock before the program can replace
// the store (SubmissionWithdrawal), so that no run cut short leaves a
// submission date or file older than the store. Once the run has ended,
// still under the lock, a store as it was before the run (an input
// refused, the program not started, a run-time error before its store was
// in place) gets the submission file and its date back; a store the
// program replaced makes the withdrawal final. A withdrawal that the
// configuration file does not take (the user stopped at its notice, or it
// cannot be written) ends the run before the store is touched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ostrand/SubmissionWithdrawal.h"

namespace ostrand {

struct DataAcceptHooks {
    // Runs the reception program on the input file for the kind digit
    // (tz_RunDataRead): true when it ended with 0 or 1; false with
    // `exitCode` 0 when it did not start (nothing shown then).
    std::function<bool(const std::string& kind, const std::string& inputPath, int32_t& exitCode)>
        runProgram;
    // Opens the reception log (tz_ChkLogFile); false after a run-time error.
    std::function<bool()> showLog;
};

enum class AcceptEnd {
    LogNotDeleted,    // B0900 shown, nothing else done
    StoreNotMovable,  // B0030 (B0900: a left backup stuck) shown, nothing else done
    StoreInUse,       // another program holds the store's lock: B0900 shown
    SettingsChanged,  // another program changed the basic settings: B0900 shown,
                      // nothing else done
    SubmissionKept,   // the configuration file did not take the submission's
                      // withdrawal (the user stopped at its notice, or B0080
                      // names it): nothing received
    ProgramFailed,    // the store is back as it was, B0080 written and shown
    Failed,           // a run-time error after the store was replaced
    Done,             // the store replaced and re-checked, the log shown
};

struct AcceptResult {
    AcceptEnd end = AcceptEnd::Failed;
    bool storeReplaced = false;   // the reception program's store is in place
    WithdrawalResult withdrawal;  // of the submission, settled and told at the run's end
};

// The run on the (trimmed) input path.
AcceptResult runDataAccept(const DataAcceptHooks& hooks, const std::string& inputPath);

}  // namespace ostrand
