// Withdrawing a submission file once a form of its kind changes: the file
// no longer matches the store, so it goes and the kind's submission date
// becomes "―". The entry screens and the bulk correction withdraw through
// here before they write, the reception screen after its run.
#pragma once

#include <string>
#include <string_view>

namespace ostrand {

// "―" (code page 932): the kind has no submission file.
const std::string& noSubmissionDate();

// The [VAL] key keeping the submission date of a form kind ("1" insurer,
// "2" household, "3" member); nullptr for any other kind.
const char* submissionDateKey(std::string_view chosahyoKbn);

// The kind's submission file in [DIR]OUT_DATA under the current survey
// year, prefecture and insurer.
std::string submissionFilePath(std::string_view chosahyoKbn);

// What stands at a submission file's path. Only a path with nothing at all
// holds no submission any more; a folder there is no withdrawn file.
enum class SubmissionFileAt {
    Nothing,    // withdrawn already
    Deletable,  // a file that can be deleted
    Kept        // a read-only file, a folder, or a path that cannot be looked at
};
SubmissionFileAt submissionFileAt(const std::string& path);

enum class WithdrawalOutcome {
    NoSubmission,       // no date recorded: nothing to do
    Withdrawn,          // the file is gone and the date is "―" everywhere
    FileKept,           // something stands at the path and could not go; date kept
    SettingsNotWritten  // the file is gone, the configuration file kept its date
};

struct WithdrawalResult {
    WithdrawalOutcome outcome = WithdrawalOutcome::NoSubmission;
    std::string path;  // the file kept, or the configuration file not written
};

// Deletes the kind's submission file when a date is recorded. Once the file
// is gone (deleted now or already missing) the date becomes "―" in the
// settings mirror, in CurrentNohinDate when the kind is the current one,
// and in the configuration file (replaced atomically).
WithdrawalResult withdrawSubmission(std::string_view chosahyoKbn);

// Shows B0080 for a kept file or an unwritten configuration file, with
// `caption` as the process; false then, true for the other outcomes.
bool reportWithdrawal(const WithdrawalResult& result, const std::string& caption);

}  // namespace ostrand
