// The export of the member-form check library.
#include "CheckFrame.h"
#include "MemberForm.h"
#include "tz_KI_DataChk.h"

TZ_EXPORT int32_t tz_KI_DataChk(int32_t mode, const TzMasterTblInfo* tables,
                                int32_t oldAgeThreshold, const char* body, int32_t* hitCount) {
    // A non-zero status ends the call before the body is read. The threshold takes no part in that
    // decision and is handed on to unpack.
    if (const int32_t status = checkframe::beginCall(checkframe::kFormStyle, mode, tables, body);
        status != 0)
        return checkframe::endCall(status, hitCount);
    member::unpack(body, oldAgeThreshold);
    return checkframe::endCall(member::runRules(), hitCount);
}
