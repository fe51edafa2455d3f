#include "ostrand/SubmissionLeftAside.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "ostrand/SettingsAsRead.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace ostrand {

void recoverSubmissionLeftAside(std::string_view chosahyoKbn) {
    if (!submissionDateKey(chosahyoKbn)) return;
    const std::string file = submissionFilePath(chosahyoKbn);
    const std::optional<std::string> native = platform::nativePath(file);
    if (!native) return;
    const std::string fileNative = platform::lookUpName(*native).path;
    const std::optional<std::string> aside =
        platform::resolveExisting(submissionAsideName(fileNative));
    // The names of settings another program has changed since are no
    // longer this kind's.
    if (!aside || !settingsAsRead()) return;
    if (recordedSubmissionDate(chosahyoKbn) != noSubmissionDate() &&
        submissionFileAt(file) == SubmissionFileAt::Nothing) {
        // One that cannot come back now is put back by the next holder of
        // the lock, or removed by the next withdrawal.
        platform::moveOver(*aside, fileNative);
        return;
    }
    ::unlink(aside->c_str());
}

}  // namespace ostrand
