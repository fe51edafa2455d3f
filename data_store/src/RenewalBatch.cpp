// Additions and replacements of many records of one store file. The open
// reads the store once through a buffer and keeps of each line only where
// it lies and its header (StoreLines), with the file left open to read
// lines back from when asked; added and replacing lines go to a file in
// memory. The commit copies the store's lines and the added ones, in runs,
// file to file into the temporary file that takes the store's place.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "LibSettings.h"
#include "Status.h"
#include "StoreImage.h"
#include "TZL_Haifu_Batch.h"

using namespace tzlh;

namespace {

struct Batch {
    explicit Batch(const rec::FormKind& kind) : kind(kind), store(kind), lines(kind) {}
    const rec::FormKind& kind;
    LibSettings settings;
    StoreImage store;
    StoreLines lines;
    std::string workLine;
};

std::optional<Batch>& openBatch() {
    static std::optional<Batch> batch;
    return batch;
}

// The stamped work line of a caller's record for `op`, in the batch's work
// line; each record is stamped with the time of its own call, as a call of
// its own would stamp it.
int32_t stampRecord(Batch& batch, Operation op, int32_t status, const char* record) {
    if (status < 0 || status > 2 || record == nullptr) return kBadArgument;
    if (!stampNow(batch.settings)) return kConfig;
    return makeWorkLine(batch.kind, op, status, record, batch.settings, batch.workLine);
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
    if (st == kOk) st = batch.store.read(batch.lines);
    if (st == kOk) return kOk;
    const int failure = batch.store.failure();
    open.reset();
    return withFailure(st, failure);
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchAdd(int32_t status, const char* record) {
    std::optional<Batch>& batch = openBatch();
    if (!batch) return kBadArgument;
    if (const int32_t st = stampRecord(*batch, Operation::Add, status, record); st != kOk)
        return st;
    if (batch->lines.holds(numberOf(batch->workLine))) return kBadContent;
    return batch->lines.add(batch->workLine);
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchReplace(int32_t status, const char* record) {
    std::optional<Batch>& batch = openBatch();
    if (!batch) return kBadArgument;
    if (const int32_t st = stampRecord(*batch, Operation::Replace, status, record); st != kOk)
        return st;
    return batch->lines.replace(batch->workLine);
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchRecordCount() {
    const std::optional<Batch>& batch = openBatch();
    return batch ? static_cast<int32_t>(batch->lines.size()) : kBadArgument;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchRecordGet(int32_t index, char* record) {
    const std::optional<Batch>& batch = openBatch();
    if (!batch || record == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= batch->lines.size())
        return kBadArgument;
    const std::optional<std::size_t> size =
        batch->lines.copyLine(static_cast<std::size_t>(index), record);
    if (!size) return kIoError;
    std::memset(record + *size, ' ', batch->kind.lineSize - *size);
    return kOk;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchCommit(rec::KnrTblRec* management) {
    std::optional<Batch>& batch = openBatch();
    if (!batch) return kBadArgument;
    batch->store.append(batch->lines);
    const int32_t st = batch->store.commit();
    if (st == kOk && management != nullptr)
        batch->store.countInto(*management, batch->settings.insurerInstallation());
    const int failure = batch->store.failure();
    batch.reset();
    return withFailure(st, failure);
}

TZ_EXPORT void TZLH_CyosaDataRenewalBatchAbandon() { openBatch().reset(); }
