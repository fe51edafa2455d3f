// Additions of many records to one store file: the store's lines go into
// the temporary file at the open, each addition after them as it comes, and
// the commit puts the temporary file in the store's place.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "LibSettings.h"
#include "Status.h"
#include "StoreImage.h"
#include "TZL_Haifu_Batch.h"

using namespace tzlh;

namespace {

struct Batch {
    explicit Batch(const rec::FormKind& kind) : kind(kind), store(kind) {}
    const rec::FormKind& kind;
    LibSettings settings;
    StoreImage store;
    std::unordered_set<std::string> numbers;  // every numbering number in the store
    std::string workLine;
};

std::optional<Batch>& openBatch() {
    static std::optional<Batch> batch;
    return batch;
}

std::string_view numberOf(std::string_view line) {
    return rec::fieldAt(line, rec::header::kNumberingNo);
}

}  // namespace

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchOpen(int32_t formKind, int32_t callerHoldsLock) {
    std::optional<Batch>& open = openBatch();
    if (open) return kBadArgument;
    LibSettings settings;
    if (libInit(settings) != kOk) return kConfig;
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr) return kBadArgument;
    Batch& batch = open.emplace(*kind);
    batch.settings = std::move(settings);
    int32_t st = batch.store.open(batch.settings.store(formKind), callerHoldsLock == 0);
    const auto seen = [&](std::string_view line) { batch.numbers.emplace(numberOf(line)); };
    if (st == kOk) st = batch.store.copy(seen);
    if (st != kOk) open.reset();
    return st;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchAdd(int32_t status, const char* record) {
    std::optional<Batch>& batch = openBatch();
    if (!batch || status < 0 || status > 2 || record == nullptr) return kBadArgument;
    // Each record is stamped with the time of its own addition, as a call of
    // its own would stamp it.
    if (!stampNow(batch->settings)) return kConfig;
    std::string& workLine = batch->workLine;
    if (const int32_t st =
            makeWorkLine(batch->kind, Operation::Add, status, record, batch->settings, workLine);
        st != kOk)
        return st;
    if (!batch->numbers.emplace(numberOf(workLine)).second) return kBadContent;
    batch->store.append(workLine);
    return kOk;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchCommit(rec::KnrTblRec* management) {
    std::optional<Batch>& batch = openBatch();
    if (!batch) return kBadArgument;
    const int32_t st = batch->store.commit();
    if (st == kOk && management != nullptr)
        batch->store.countInto(*management, batch->settings.insurerInstallation());
    batch.reset();
    return st;
}

TZ_EXPORT void TZLH_CyosaDataRenewalBatchAbandon() { openBatch().reset(); }
