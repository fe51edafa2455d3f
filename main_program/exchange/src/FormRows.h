// One row of the submission screen's form list from a search hit: the
// texts of its columns (code page 932), the colour of the status column
// and the row's mark.
#pragma once

#include <cstdint>
#include <string>

#include "SurveyRecords.h"

namespace ostrand::exchange {

enum class RowMark { None, Mismatch, BadExtraction };

// Colours (0x00BBGGRR).
inline constexpr uint32_t kErrorRed = 255;
inline constexpr uint32_t kWarningOrange = 33023;
inline constexpr uint32_t kMismatchBlue = 0xFF0000;
inline constexpr uint32_t kBadExtractionMagenta = 0xFF00FF;

struct FormRow {
    std::string numberingNo;
    std::string extractionNo;  // empty for the insurer form
    std::string status;
    std::string updated;
    uint32_t statusColor = 0;
    RowMark mark = RowMark::None;
};

// The row of a hit of form kind "1", "2" or "3"; the status name is looked
// up by the caller (statusName of the status code).
FormRow formRowOf(const rec::CyosaSearchRec& hit, const std::string& formKind);

// True when a zero-filled extraction number cannot be used: blank, all
// zeros, or not a number.
bool badExtractionNo(const std::string& raw, const std::string& filled);

}  // namespace ostrand::exchange
