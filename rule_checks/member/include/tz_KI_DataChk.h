// tz_KI_DataChk_v08: the rules of the union-member form.
#pragma once

#include <cstdint>

#include "TzMasterTblInfo.h"
#include "platform/Export.h"

// Checks one member-form body (237 bytes of text, NUL-terminated) in `mode`
// (1 to 4) against the caller's tables, with the old-age threshold
// VAL_ROUJIN_AGE, and marks the rules that fire in the check messages of
// `tables`. `hitCount` receives the number of rules marked. Returns a
// datachk result: 0, 1, 2, 3, 4, 5 or 7.
TZ_EXPORT int32_t tz_KI_DataChk(int32_t mode, const TzMasterTblInfo* tables,
                                int32_t oldAgeThreshold, const char* body, int32_t* hitCount);
