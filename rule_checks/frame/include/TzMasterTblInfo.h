// What a caller hands to the form check libraries (tz_SE_DataChk,
// tz_KI_DataChk, tz_HS_DataChk): its loaded master tables, the check mode
// and the result codes. The structure lives only in memory, so it keeps the
// field order of the tables with native pointers.
#pragma once

#include <cstdint>

#include "TZL_Common.h"

struct TzMasterTblInfo {
    const char* referenceDate;  // EraDateRecord (48 bytes) of the survey's reference date
    int32_t tblItemCount;
    const void* tblItems;  // TblItemRec rows (needed in modes 3 and 4)
    int32_t codeCount;
    const void* codes;  // CodeInfoRec rows
    int32_t clsCount;
    const void* classes;  // ClsInfoRec rows (not read)
    int32_t codeVariantCount;
    const void* codeVariants;  // CodeInfotRec rows (not read)
    int32_t calendarCount;
    const void* calendar;  // CalInfoRec rows
    int32_t sysMsgCount;
    const void* sysMsgs;  // SysMsgRec rows (not read)
    int32_t errMsgCount;
    ErrMsgRec* errMsgs;  // the form kind's check messages; only CheckLevel is written
};

namespace datachk {

// Check modes: which enable flag and severity digit of a rule apply. Every
// caller of this system checks in mode 1.
inline constexpr int32_t kModeEntry = 1;
inline constexpr int32_t kLastMode = 4;

// Results of the check exports.
inline constexpr int32_t kClean = 0;         // checked, no rule fired
inline constexpr int32_t kBadMode = 1;       // mode outside 1 to 4
inline constexpr int32_t kMissingTable = 2;  // a required table is null or empty
inline constexpr int32_t kNullRecord = 3;    // no record given
inline constexpr int32_t kErrors = 4;        // rules fired, at least one an error
inline constexpr int32_t kMissingRule = 5;   // a rule key is not in the check messages
inline constexpr int32_t kBadNumber = 6;     // a numeric item too long for its conversion
inline constexpr int32_t kWarningsOnly = 7;  // rules fired, all of them warnings

// The value of a numeric item whose text is not a valid number: rules see it
// as a negative amount, unequal to 0.
inline constexpr double kNotSetValue = -1.1;

}  // namespace datachk
