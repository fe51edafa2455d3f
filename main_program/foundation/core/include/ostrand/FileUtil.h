// File and folder tests, deletion and numbered text-file channels. Paths
// are code page 932 texts (Windows-style separators allowed). Every
// procedure traps its own failures silently: the result says whether it
// worked, and messages are left to the callers.
#pragma once

#include <cstdint>
#include <string>

namespace ostrand {

// Answer "1" when the exact name (wildcard characters are ordinary ones) is
// a plain file, read-only ones included and hidden (dot) files not; "0"
// otherwise (a symbolic link to a missing file included). False and an
// empty answer when the test could not run, as for a name that matches two
// entries by letter case and none exactly: never taken as missing.
bool vn_ChkExistFile(const std::string& path, std::string& answer);

// Answer "1" when the path is a folder, "0" when it is none (a file, or an
// entry "." or ".."). False and an empty answer when the test could not
// run, as for a name that matches two entries by letter case and none
// exactly: a folder to make when missing must not become a third variant.
bool vn_ChkExistDir(const std::string& path, std::string& answer);

// Deletes a file, read-only ones included (a link to one: the link); never
// a folder, nor a device, a fifo or a socket (nor a link to one).
bool vn_DeleteFile(const std::string& path);

// Opens a text channel: mode "0" read, "1" write (created or emptied),
// "2" append (created when missing). File number 0 on failure. A channel
// writes a regular file only (or, appending, the character device a log is
// linked to), resolved like writeTarget, and never waits on a fifo.
bool vn_FileOpen(const std::string& path, int32_t& fileNo, const std::string& mode);
bool vn_FileClose(int32_t fileNo);
// Reads the next line without its CR LF; false at the end or on failure.
bool vn_LineInput(int32_t fileNo, std::string& line);
// Writes a line and CR LF.
bool vn_PrintLine(int32_t fileNo, const std::string& line);

// The whole file, every line followed by CR LF; empty text on failure.
bool vn_ReadFile(const std::string& path, std::string& text);

}  // namespace ostrand
