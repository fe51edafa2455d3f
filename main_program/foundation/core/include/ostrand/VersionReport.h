// The version report OSVersion.log written at every start, and the check of
// the program's own files against the versions TZ_HF.ini expects. Paths
// are code page 932 texts.
#pragma once

#include <cstdint>
#include <string>

namespace ostrand {

// Platform part of the report: the operating-system block (which starts the
// report afresh), then the toolkit, grid and report-kit files.
bool tz_GetOSVerInfo();
// Every file of the BIN, table and report layout folders.
bool tz_GetTzVerInfo();
// The whole report of this start, tz_GetOSVerInfo then tz_GetTzVerInfo,
// drafted beside the report and put in place in one rename, also after a
// failed step (the report then ends where the start stopped): copies
// started together leave one start's report, whole. False after the
// failure was reported.
bool writeVersionReport();
// Compares the [VERSION] keys with the program's own files; a difference is
// shown in one box listing the files and gives false.
bool tz_ChkVersion();

bool vn_GetOSVerInfo(const std::string& reportPath, int32_t& rtn);
bool vn_GetRtmVerInfo(const std::string& reportPath, int32_t& rtn);
bool vn_GetGridVerInfo(const std::string& reportPath, int32_t& rtn);
bool vn_GetReportKitVerInfo(const std::string& reportPath, int32_t& rtn);
bool vn_BNL_FileVersionInfo(int32_t mode, const std::string& reportPath,
                            const std::string& filePath, int32_t& rtn);

// "a.b.c.d" of the file's version stamp; empty for a file without one or a
// missing file.
bool tz_GetVersionName(const std::string& filePath, std::string& version);

// Name of the report file in the log folder.
inline constexpr const char* kVersionReportName = "OSVersion.log";

}  // namespace ostrand
