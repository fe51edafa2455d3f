// Files the screens copy, test and delete around the file exchange, list
// and printing work: the checked copy of one file (target protection and
// the overwrite question, then the copy with its log lines and messages),
// the test that a written list exists, and the deletion of a plain file.
// Paths and process names are code page 932 texts.
#pragma once

#include <string>

namespace ostrand {

// True when the target may be written (missing, or the user agreed to
// overwrite it) and the source exists. A read-only target is refused with
// B0140; a missing source is logged and shown as B0030.
bool tz_ChkFile(const std::string& source, const std::string& target, const std::string& process);

// Copies the file (an existing target is replaced) with a Start line and a
// Successful or failure line in the system log; true when the copy exists.
// A full disk, a refused write or a folder that is not ready leaves B0081
// pending for the caller; a missing source leaves MsgId empty.
bool tz_CopyFile(const std::string& source, const std::string& target, const std::string& process);

// True unless the file is certainly missing, which is shown as B0030.
bool tz_ChkLstFile(const std::string& process, const std::string& path);

// Deletes a plain file that is not read-only; false for a folder, a
// read-only or a missing file.
bool tz_DelFile(const std::string& path);

}  // namespace ostrand
