// Additions of many records to one store file, written once at the commit.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "FileAccess.h"
#include "LibSettings.h"
#include "Management.h"
#include "Status.h"
#include "StoreImage.h"
#include "TZL_Haifu_Batch.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"

using namespace tzlh;

namespace {

struct Batch {
    const rec::FormKind* kind = nullptr;
    LibSettings settings;
    std::string native;
    platform::FileLock lock;  // held only when the caller does not hold it
    std::vector<std::string> lines;
    std::unordered_set<std::string> numbers;  // every numbering number in `lines`
};

std::optional<Batch>& openBatch() {
    static std::optional<Batch> batch;
    return batch;
}

std::string numberOf(std::string_view line) {
    return std::string(rec::fieldAt(line, rec::header::kNumberingNo));
}

// Each record is stamped with the time of its own addition, as a call of
// its own would stamp it.
bool stampNow(LibSettings& s) {
    const std::optional<std::tm> now = platform::localNow();
    if (!now) return false;
    char date[48];
    char time[48];
    std::snprintf(date, sizeof date, "%04d%02d%02d", now->tm_year + 1900, now->tm_mon + 1,
                  now->tm_mday);
    std::snprintf(time, sizeof time, "%02d%02d%02d", now->tm_hour, now->tm_min, now->tm_sec);
    s.date = date;
    s.time = time;
    return true;
}

}  // namespace

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchOpen(int32_t formKind, int32_t callerHoldsLock) {
    std::optional<Batch>& open = openBatch();
    if (open) return kBadArgument;
    Batch batch;
    if (libInit(batch.settings) != kOk) return kConfig;
    batch.kind = rec::formKind(formKind);
    if (batch.kind == nullptr) return kBadArgument;
    const std::string& store = batch.settings.store(formKind);
    const std::optional<std::string> native = fileToWrite(store);
    if (!native) return kIoError;
    batch.native = *native;
    if (callerHoldsLock == 0 && !batch.lock.acquire(batch.native)) return kIoError;
    if (const std::optional<std::string> existing = existingFile(store)) {
        batch.native = *existing;
        if (const int32_t st = readRecordLines(batch.native, *batch.kind, true, batch.lines);
            st != kOk)
            return st;
    }
    for (const std::string& line : batch.lines) batch.numbers.insert(numberOf(line));
    open = std::move(batch);
    return kOk;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchAdd(int32_t status, const char* record) {
    std::optional<Batch>& batch = openBatch();
    if (!batch || status < 0 || status > 2 || record == nullptr) return kBadArgument;
    if (!stampNow(batch->settings)) return kConfig;
    std::string workLine;
    if (const int32_t st =
            makeWorkLine(*batch->kind, Operation::Add, status, record, batch->settings, workLine);
        st != kOk)
        return st;
    if (!batch->numbers.insert(numberOf(workLine)).second) return kBadContent;
    batch->lines.push_back(std::move(workLine));
    return kOk;
}

TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchCommit(rec::KnrTblRec* management) {
    std::optional<Batch>& batch = openBatch();
    if (!batch) return kBadArgument;
    platform::AtomicFileWriter writer(batch->native);
    bool ok = writer.open();
    for (std::size_t i = 0; ok && i < batch->lines.size(); ++i)
        ok = writer.writeLineCrLf(batch->lines[i]);
    ok = ok && writer.commit();
    if (!ok) writer.abandon();
    if (ok && management != nullptr) {
        // The caller's key stays; everything else is this store's counts.
        rec::KnrTblRec counted{};
        std::memcpy(counted.key, management->key, sizeof counted.key);
        if (batch->settings.insurerInstallation())
            for (const std::string& line : batch->lines)
                countRecord(batch->kind->kind, line, counted);
        *management = counted;
    }
    batch.reset();
    return ok ? kOk : kIoError;
}

TZ_EXPORT void TZLH_CyosaDataRenewalBatchAbandon() { openBatch().reset(); }
