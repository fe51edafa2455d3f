// The user's private runtime folder, for what no other local user may take,
// fake or read: the program's single-instance lock and the pages of a
// printer job on their way to the print system.
#pragma once

#include <optional>
#include <string>

namespace platform {

// XDG_RUNTIME_DIR when it names a private folder; else the folder of the
// user's own in the temporary folder (TMPDIR, else /tmp), named
// "runtime-<uid>" and made (0700) when missing, when it is private. A
// private folder is a real folder (no link) of this user that nobody else
// may write to. Nullopt when neither is: errno as making the fallback left
// it, or EACCES for a fallback of another user or open to others.
std::optional<std::string> privateRuntimeFolder();

// The fallback folder privateRuntimeFolder() makes, for the messages that
// say why there is none.
std::string fallbackRuntimeFolder();

}  // namespace platform
