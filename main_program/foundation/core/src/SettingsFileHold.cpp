/*
 * Holds the lock of the settings file so that several steps can run before its values are written.
 * take must have returned Held before write is called, since write uses the lock and name it
 * leaves behind.
 */
#include "ostrand/SettingsFileHold.h"

#include <optional>

#include "ostrand/LockWait.h"
#include "ostrand/Sjis.h"
#include "platform/Paths.h"

namespace ostrand {

SettingsFileHold::Outcome SettingsFileHold::take(const std::string& iniPath) {
    // An earlier hold goes first, so after Stopped or Failed no old name is left for write to use.
    lock_.release();
    native_.clear();
    const std::optional<std::string> native = platform::nativePath(iniPath);
    // A file no write may replace is refused before its lock is taken.
    const std::optional<std::string> target = native ? platform::writeTarget(*native) : native;
    if (!target || platform::isReadOnly(*target)) return Outcome::Failed;
    switch (takeLockWaiting(lock_, *native, sjis(u8"ＩＮＩファイル"), iniPath)) {
        case LockWaitEnd::Held:
            native_ = *native;
            return Outcome::Held;
        case LockWaitEnd::Stopped:
            return Outcome::Stopped;
        case LockWaitEnd::Failed:
            break;
    }
    return Outcome::Failed;
}

bool SettingsFileHold::write(const std::vector<platform::IniAssignment>& assignments) {
    return platform::writeIniValues(lock_, native_, assignments) == platform::IniWriteStatus::Ok;
}

}  // namespace ostrand
