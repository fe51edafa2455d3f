// Withdrawing a submission file for a change of the store it was made
// from: once the store changes, the file no longer matches it, so it goes
// and the kind's submission date becomes "―". A run that leaves the store
// as it was (a save that fails, a reception refused) leaves the file and
// its date as they were, and a withdrawal the configuration file does not
// take (the user stopped at its notice, or it cannot be written) keeps the
// store from changing at all. The entry screens' storing step, the bulk
// correction and the reception screen withdraw through here, under the
// store's lock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/FileIdentity.h"

namespace ostrand {

// "―" (code page 932): the kind has no submission file.
const std::string& noSubmissionDate();

// The [VAL] key keeping the submission date of a form kind ("1" insurer,
// "2" household, "3" member); nullptr for any other kind.
const char* submissionDateKey(std::string_view chosahyoKbn);

// The kind's submission file in [DIR]OUT_DATA under the current survey
// year, prefecture and insurer.
std::string submissionFilePath(std::string_view chosahyoKbn);

// The kind's submission date as the configuration file holds it now (another
// copy of the program on the installation may have made or withdrawn the
// submission since this one read it); the settings mirror, and
// CurrentNohinDate for the current kind, take it. A file that cannot be
// read gives the mirror's date.
std::string recordedSubmissionDate(std::string_view chosahyoKbn);

// The three kinds' dates as the configuration file holds them now, taken
// into memory as recordedSubmissionDate takes one.
void readSubmissionDates();

// What stands at a submission file's path. Only a path with nothing at all
// holds no submission any more; a folder there is no withdrawn file.
enum class SubmissionFileAt {
    Nothing,    // withdrawn already
    Deletable,  // a file that can be deleted
    Kept        // a read-only file, a folder, or a path that cannot be looked at
};
SubmissionFileAt submissionFileAt(const std::string& path);

// A submission file set aside under the hidden name beside it that a
// withdrawal gives it (".<file name>.withdrawn", which no listing shows)
// until the run that withdraws it has settled.
struct SubmissionAside {
    std::string fileNative;  // the file as it was named
    std::string asideNative;
};
// Sets the submission file `fileNative` (any letter case, as it is found)
// aside; nullopt, with nothing moved, when it cannot be renamed.
std::optional<SubmissionAside> setSubmissionAside(const std::string& fileNative);

// The hidden name the submission file `fileNative` (as it is found) is set
// aside under.
std::string submissionAsideName(const std::string& fileNative);

// Removes every submission file that a run cut short left aside in
// OUT_DATA, under any settings. Only for a run that holds the locks of the
// three stores, so that no withdrawal is under way.
void removeSubmissionsLeftAside();

enum class WithdrawalOutcome {
    NoSubmission,        // no date recorded: nothing to do
    Withdrawn,           // the file is gone and the date is "―" everywhere
    FileKept,            // something stands at the path and could not go; date kept
    Stopped,             // the user stopped waiting for the configuration file:
                         // nothing was touched, the store must not change
    SettingsNotWritten,  // the configuration file could not be written: at
                         // withdraw(), the file is back with its date and the
                         // store must not change; at settle(), the date could
                         // not come back and the file is gone for good
                         // (memory says "―")
    AsItWas,             // the store was as it was: the file and date are back
    NotPutBack,          // the file could not come back to its place (memory
                         // says "―"): at withdraw(), after the configuration
                         // file refused "―", the store must not change; at
                         // settle(), withdrawn for good
};

struct WithdrawalResult {
    WithdrawalOutcome outcome = WithdrawalOutcome::NoSubmission;
    std::string path;  // the file kept or not put back, or the configuration file
};

// The kind's submission withdrawn for one change of its store, by a run
// that holds the store's lock (StoreHold, or the reception's) from before
// withdraw() to after settle().
//
// withdraw() goes by the files, never by what the program read at its
// start: the kind's date in the configuration file and the submission file
// at its path. Holding the configuration file's lock, it sets the file
// aside under a hidden name beside it (".<file name>.withdrawn", which no
// listing shows) and then makes the date "―" (configuration file, settings
// mirror, CurrentNohinDate when the kind is the current one), before the
// store can change; a configuration file that does not take it ends the
// withdrawal with the file and date as they were. settle(), once the
// change has ended, looks at the store: found as it was (the same file,
// size and modification time to the nanosecond, or still absent), it gets
// the date back and then the file (in this order: a file back while the
// date still says "―" would be one no later withdrawal sees), but only a
// file this run set aside, while the configuration file still holds the
// "―" this run wrote and nothing stands at the file's path; a date whose
// file was missing stays withdrawn. Changed, the set-aside file is removed
// and the withdrawal is final. At no instant is a recorded date or a
// submission file older than the store, and no run leaves a date without
// its file: a run cut short leaves the submission withdrawn, or aside with
// its date kept, which the next holder of the kind's store lock puts back
// (SubmissionLeftAside.h).
class SubmissionWithdrawal {
  public:
    SubmissionWithdrawal() = default;
    // Settles a withdrawal that was not (a run stopped by an error), telling
    // nothing.
    ~SubmissionWithdrawal();
    SubmissionWithdrawal(const SubmissionWithdrawal&) = delete;
    SubmissionWithdrawal& operator=(const SubmissionWithdrawal&) = delete;

    // Notes the store at `storePath` (code page 932) as it stands and
    // withdraws the submission of form kind `chosahyoKbn` when the
    // configuration file records a date (the memory takes that date). A
    // file at the path that cannot go (read-only, a folder, a rename
    // refused) keeps its date (FileKept). The configuration file's lock is
    // had before the file is touched: a stop at its notice (Stopped) or a
    // file that cannot be written (SettingsNotWritten) leaves the file and
    // its date as they were, as does a write of "―" that fails after the
    // file went aside, the file coming back (NotPutBack when it cannot: it
    // stays aside with its date standing, as a run cut short leaves it).
    // False then: the store must not change, and settle() gives that
    // outcome whatever the store. Once per object (called again: false,
    // nothing done).
    [[nodiscard]] bool withdraw(std::string chosahyoKbn, const std::string& storePath);

    // Ends the withdrawal after the store's change, and gives what to tell
    // (reportWithdrawal): a changed store gives withdraw()'s outcome; a store
    // as it was gives AsItWas (NoSubmission when nothing was recorded;
    // withdraw()'s outcome when no file was set aside or the files changed
    // meanwhile), or,
    // when the configuration file cannot take the date back
    // (SettingsNotWritten) or the file cannot be renamed back (NotPutBack),
    // leaves the submission withdrawn for good. Without withdraw(), or
    // called again, the same result as before.
    const WithdrawalResult& settle();

  private:
    // The store file as it stands (platform/FileIdentity.h): `known` is
    // false when the store could not be looked at, `identity` empty when
    // there is none.
    struct StoreSeen {
        bool known = false;
        std::optional<platform::FileIdentity> identity;
        bool operator==(const StoreSeen&) const = default;
    };
    static StoreSeen lookAtStore(const std::string& storePath);

    bool setAside(const std::string& fileNative);
    // Ends a withdrawal the configuration file did not take with `result`:
    // false, the store to stay as it is.
    bool keepStore(WithdrawalResult result);
    void putBack();
    void makeFinal();

    enum class Stage { NotBegun, Begun, Settled };
    Stage stage_ = Stage::NotBegun;
    std::string chosahyoKbn_;
    std::string storePath_;
    StoreSeen storeBefore_;
    std::string dateBefore_;     // the date the configuration file held
    bool iniWithdrawn_ = false;  // the configuration file says "―" since withdraw()
    std::string fileNative_;     // the submission file set aside, as it was named
    std::string asideNative_;    // ... and its hidden name, while it is aside
    WithdrawalResult result_;
};

// Shows B0080 for a kept file, a file not put back or an unwritten
// configuration file, with `caption` as the process, and B0900 for a stop
// at the configuration file's notice (nothing was updated); false then,
// true for the other outcomes.
bool reportWithdrawal(const WithdrawalResult& result, const std::string& caption);

}  // namespace ostrand
