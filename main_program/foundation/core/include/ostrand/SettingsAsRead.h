// Another copy of the program on the same installation (another user, or
// another computer running it from a shared folder) may save other basic
// settings while this one runs; the data store library reads the
// configuration file at every call, this program its settings mirror. A
// write made on settings that no longer stand would go to a store or a
// submission file this program does not hold, or write the old insurer
// into the forms. Every writer therefore checks, under the store's lock,
// that what its write depends on stands in the file as this program holds
// it, and writes nothing when it does not.
#pragma once

#include <cstdint>

namespace ostrand {

// The wrapper's own answer, never the library's: the basic settings were
// changed by another program, and nothing was written.
inline constexpr int32_t kSettingsChanged = -101;

// True when the survey year, the prefecture, the insurer and the names of
// the store and submission files stand in the configuration file as in the
// settings mirror, or when the file cannot be read (each write then fails
// on it as it would without this check).
bool settingsAsRead();

// Sets B0900 pending: another program changed the basic settings, nothing
// was written, and the program must be started again. The caller shows it
// once it has let go of the store's lock.
void setSettingsChangedMessage();

}  // namespace ostrand
