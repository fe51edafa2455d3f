// Tz_HS_DataChk_v08: the rules of the insurer form.
#pragma once

#include <cstdint>

#include "TzMasterTblInfo.h"
#include "platform/Export.h"

// Checks one insurer-form body (412 bytes of text, NUL-terminated) in `mode`
// (1 to 4) against the caller's tables and marks the rules that fire in the
// check messages of `tables`. `hitCount` receives the number of rules
// marked. Returns a datachk result, 0 to 7.
TZ_EXPORT int32_t tz_HS_DataChk(int32_t mode, const TzMasterTblInfo* tables, const char* body,
                                int32_t* hitCount);
