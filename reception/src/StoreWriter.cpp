/*
 * Carries a run's records into the store through the library's batch calls: open, add for each
 * record, then finish, with open_ telling the destructor whether a batch is still to be abandoned.
 */
#include "StoreWriter.h"

#include "TZL_Haifu_Batch.h"

namespace reception {
namespace {

constexpr int32_t kRunHoldsLock = 1;

}  // namespace

StoreWriter::~StoreWriter() {
    if (open_) TZLH_CyosaDataRenewalBatchAbandon();
}

int32_t StoreWriter::open() {
    if (const int32_t st = TZLH_CyosaDataRenewalBatchOpen(kind_, kRunHoldsLock); st != 0) return st;
    open_ = true;
    storedLines_ = TZLH_CyosaDataRenewalBatchRecordCount();
    return 0;
}

int32_t StoreWriter::add(int32_t status, const std::string& line) {
    return TZLH_CyosaDataRenewalBatchAdd(status, line.c_str());
}

int32_t StoreWriter::finish() {
    if (!open_) return 0;
    // Cleared before the commit, so the destructor abandons nothing after a failed one.
    open_ = false;
    rec::KnrTblRec counts{};  // the store's counts are not used here
    const int32_t status = TZLH_CyosaDataRenewalBatchCommit(&counts);
    changed_ = status == 0;
    return status;
}

}  // namespace reception
