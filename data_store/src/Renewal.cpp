// Adding, replacing and delete-marking one record of a store file.
#include "LibSettings.h"
#include "Status.h"
#include "StoreImage.h"
#include "TZL_Haifu_Lib.h"

using namespace tzlh;

namespace {

// Applies the work line to the kind's store under its lock: the status,
// with `failure` the errno of a -2. Every file is closed and the lock
// released by the return.
int32_t rewriteStore(const rec::FormKind& kind, Operation op, std::string_view workLine,
                     const LibSettings& s, bool takeLock, rec::KnrTblRec& management,
                     int& failure) {
    StoreImage store(kind);
    int32_t st = store.open(s.store(kind.kind), takeLock);
    if (st == kOk) st = store.rewrite(op, workLine);
    if (st == kOk) st = store.commit();
    failure = store.failure();
    // The caller's management record is left untouched by a failure.
    if (st == kOk) store.countInto(management, s.insurerInstallation());
    return st;
}

int32_t renew(int32_t formKind, int32_t operation, int32_t status, const char* record,
              rec::KnrTblRec* management, bool takeLock) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr || operation < 1 || operation > 3 || status < 0 || status > 2 ||
        record == nullptr || management == nullptr)
        return kBadArgument;
    const auto op = static_cast<Operation>(operation);
    std::string workLine;
    if (const int32_t st = makeWorkLine(*kind, op, status, record, s, workLine); st != kOk)
        return st;
    int failure = 0;
    const int32_t st = rewriteStore(*kind, op, workLine, s, takeLock, *management, failure);
    return withFailure(st, failure);
}

}  // namespace

TZ_EXPORT int32_t TZLH_CyosaDataRenewal(int32_t formKind, int32_t operation, int32_t status,
                                        const char* record, rec::KnrTblRec* management) {
    return renew(formKind, operation, status, record, management, true);
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalLocked(int32_t formKind, int32_t operation, int32_t status,
                                              const char* record, rec::KnrTblRec* management) {
    return renew(formKind, operation, status, record, management, false);
}
