// Brn_Log: the system log line and the version report. Paths and texts are
// NUL-terminated code page 932 bytes.
#pragma once

#include <cstdint>

#include "platform/Export.h"

// Status of a system log line; the word is shown padded to 13 columns.
namespace SysLogStatus {
inline constexpr int32_t Successful = 1;
inline constexpr int32_t Unsuccessful = 2;
inline constexpr int32_t Warning = 3;
inline constexpr int32_t Start = 4;
inline constexpr int32_t End = 5;
inline constexpr int32_t Cancel = 6;
}  // namespace SysLogStatus

// What BNL_FileVersionInfo writes.
namespace VersionReportMode {
inline constexpr int32_t OsBlock = 1;   // empties the report, writes the system block
inline constexpr int32_t FileLine = 2;  // appends one file's line
}  // namespace VersionReportMode

// Appends one fixed-column line (date and time, status word, program name,
// message id, text) to the log file, created when missing. Control bytes
// inside the fields become blanks; a text too long for the line is cut on a
// character boundary. 0; -1 status outside 1 to 6; -2 the file cannot be
// opened or written; -4 the clock cannot be read (nothing written).
TZ_EXPORT int32_t BNL_SysLog(int32_t status, const char* logPath, const char* msgId,
                             const char* programName, const char* text);

// Version report: mode 1 starts the report afresh with the operating-system
// block and the column heads; mode 2 appends the line of `filePath` (name,
// version stamp, last-modified time; or the path and a not-found note).
// 0; -1 bad mode or a null path; -2 the report cannot be written;
// -4 the clock cannot be read (mode 1).
TZ_EXPORT int32_t BNL_FileVersionInfo(int32_t mode, const char* reportPath, const char* filePath);
