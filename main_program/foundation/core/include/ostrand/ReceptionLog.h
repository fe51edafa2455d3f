// The reception log of a form kind as the program writes it after its own
// re-check of a reception run: title, banner with the survey's era year,
// the time of writing, the input file and the re-check counts. The log in
// the log folder named CurrentReadLog is replaced as a whole (built in a
// temporary file and renamed over it), so that a failed rewrite leaves the
// reception program's log as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ostrand/FormKind.h"

namespace ostrand {

// The whole log of the insurer, household and member forms. Raises a
// run-time error (for the calling screen's handler) when VAL_NENGO is no
// number, names no row of the calendar, or the log cannot be replaced.
void tz_PutLogHeader_HS(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings);
void tz_PutLogHeader_SE(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings);
void tz_PutLogHeader_KI(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings);

// The lines of the log of the form kind at the present time (code page
// 932, without line ends).
std::vector<std::string> receptionLogLines(FormKind kind, const std::string& inputPath,
                                           int32_t records, int32_t errors, int32_t warnings);

}  // namespace ostrand
