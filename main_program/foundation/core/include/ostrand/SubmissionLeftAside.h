// A submission file that a run cut short left aside (SubmissionWithdrawal.h)
// while its kind's date still stands: the run set it aside before making
// the date "―" (a withdrawal, or a settings save before its rewrite) and
// died before it could, so the store is still the one the file was made
// from. Dealt with wherever store leftovers are, under the kind's store
// lock: at start-up, when a save or a submission run takes the lock
// (StoreHold), by the reception and by the settings save.
#pragma once

#include <string_view>

namespace ostrand {

// Puts the submission file of form kind `chosahyoKbn` back from aside when
// the configuration file still records the kind's date and nothing stands
// at the file's path; removes what lies aside when the date is "―" or the
// path is taken. The memory takes the recorded date. Nothing is done while
// the settings that name the file no longer stand in the configuration file
// as this program read them (settingsAsRead). Only for a program that holds
// the kind's store lock, so that no withdrawal of the kind is under way.
void recoverSubmissionLeftAside(std::string_view chosahyoKbn);

}  // namespace ostrand
