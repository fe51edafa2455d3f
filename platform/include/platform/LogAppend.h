// Log lines: built whole in memory, control bytes turned into blanks by the
// caller's formatter, written with one write() to a file opened O_APPEND.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class AppendStatus { Ok, OpenFailed, WriteFailed };

// Opens a log for appending (O_APPEND): the file resolved like writeTarget,
// created 0644 when missing, or the character device the log is linked to
// (/dev/null drops it, and nothing there changes). Anything else that is no
// regular file is refused (ENOTSUP, EISDIR for a folder) and never waited
// on. The descriptor, or -1 with errno.
int openForAppending(const std::string& native);

// Appends `bytes` (the caller includes the line end) with a single write to
// the log opened like openForAppending. A failed open or write leaves errno
// as that call set it.
AppendStatus appendToFile(const std::string& native, std::string_view bytes);

// Replaces CR, LF and the other control bytes (0x00-0x1F, 0x7F) with blanks.
std::string blankControlBytes(std::string_view text);

}  // namespace platform
