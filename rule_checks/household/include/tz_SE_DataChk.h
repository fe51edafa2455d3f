// tz_SE_DataChk_v08: validation of one household form body against the
// household rules, marking every rule that fires in the caller's
// check-message table.
#pragma once

#include <cstdint>

#include "TzMasterTblInfo.h"
#include "platform/Export.h"

// Checks `body` (the household form without its 50-byte header, a
// NUL-terminated text) in `mode` 1 to 4 with the caller's `tables`. The caps
// are the configured [VAL] amounts and ages: VAL_IRYO_FUKA, VAL_IRYO_FUKA_LAST,
// VAL_KOUKI_FUKA, VAL_KOUKI_FUKA_LAST, VAL_KAIGO_FUKA, VAL_KAIGO_FUKA_LAST,
// VAL_KISO_KOUJYO, VAL_ROUJIN_AGE and VAL_NENKIN. `hitCount` receives the
// number of rules that fired. Returns a datachk result (0 clean, 1 bad mode,
// 2 missing table, 3 no body, 4 errors, 5 missing rule key, 6 a number too
// long, 7 warnings only).
TZ_EXPORT int32_t tz_SE_DataChk(int32_t mode, const TzMasterTblInfo* tables, int32_t iryoFuka,
                                int32_t iryoFukaLast, int32_t koukiFuka, int32_t koukiFukaLast,
                                int32_t kaigoFuka, int32_t kaigoFukaLast, int32_t kisoKoujyo,
                                int32_t roujinAge, int32_t nenkin, const char* body,
                                int32_t* hitCount);
