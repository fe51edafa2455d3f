#include "StoreWriter.h"

#include "TZL_Haifu_Lib.h"

namespace reception {

int32_t StoreWriter::add(int32_t status, const std::string& line) {
    rec::KnrTblRec counts{};  // the store's counts are not used here
    const int32_t result = TZLH_CyosaDataRenewal(kind_, 1, status, line.c_str(), &counts);
    if (result == 0) changed_ = true;
    return result;
}

int32_t StoreWriter::finish() { return 0; }

}  // namespace reception
