// The export of the insurer-form check library.
#include "CheckFrame.h"
#include "InsurerForm.h"
#include "tz_HS_DataChk.h"

TZ_EXPORT int32_t tz_HS_DataChk(int32_t mode, const TzMasterTblInfo* tables, const char* body,
                                int32_t* hitCount) {
    // A non-zero status from beginCall returns before unpack reads the body; both paths leave
    // through endCall, which receives the status and hitCount.
    if (const int32_t status = checkframe::beginCall(checkframe::kFormStyle, mode, tables, body);
        status != 0)
        return checkframe::endCall(status, hitCount);
    insurer::unpack(body);
    return checkframe::endCall(insurer::runRules(), hitCount);
}
