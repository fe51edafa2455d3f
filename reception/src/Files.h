// Files as the reception program names them: code page 932 paths relative
// to the current folder (BIN), as the configuration builds them, turned into
// the names Linux stores; the configuration file; line counts; the writing
// of its log files and the word that one cannot be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

namespace reception {

// The native name of a code page 932 path: the folder and the name each
// found the way Windows did (exact name first, else its one case-insensitive
// match); a path not yet there keeps its own spelling.
std::string nativeFile(std::string_view cp932Path);

// The native name of an existing file, or nullopt with errno ENOENT, or
// ENOTUNIQ for a name that matches two files by letter case and none
// exactly (no missing file, and neither of the two).
std::optional<std::string> existingFile(std::string_view cp932Path);

// Number of lines of a file (a last line without a line end counts): 0,
// -1 when the file does not exist, -2 when it cannot be read or its name
// matches two files by letter case and none exactly.
int32_t fileLineCount(std::string_view cp932Path, int32_t& count);

// Creates or empties a file for writing: its descriptor, or -1 with errno
// set. A file whose owner write bit is clear is read-only (EACCES), as the
// read-only attribute made it on Windows, even for root. A log linked to a
// character device (/dev/null) is written there, which changes nothing;
// anything else that is no regular file is refused (ENOTSUP, EISDIR for a
// folder), a fifo never waited on.
int createForWriting(const std::string& native);

// Writes all of `bytes`: 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// One line on standard error: the log (`which`, such as "reception log")
// at `native` cannot be written, and why (errno `error`).
void tellUnwritableLog(std::string_view which, const std::string& native, int error);

// The configuration file "./tz_HF.ini" as read at one moment.
class Config {
  public:
    // Reads the file; a file that cannot be read has every key missing.
    Config();
    // The value of a key: 0, or 8 when the key is absent, empty or "NONE".
    int32_t get(std::string_view section, std::string_view key, std::string& value) const;

  private:
    std::optional<platform::IniFile> ini_;
};

}  // namespace reception
