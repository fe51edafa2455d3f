#include "StoreImage.h"

#include <cerrno>
#include <cstring>

#include "Management.h"
#include "Status.h"
#include "platform/Paths.h"
#include "platform/StoreAside.h"

namespace tzlh {
namespace {

constexpr std::string_view kCrLf = "\r\n";

bool holdsNulOrLineEnd(std::string_view text) {
    for (const char c : {'\0', '\r', '\n'})
        if (std::memchr(text.data(), c, text.size()) != nullptr) return true;
    return false;
}

}  // namespace

int32_t makeWorkLine(const rec::FormKind& kind, Operation op, int32_t status, const char* record,
                     const LibSettings& s, std::string& workLine) {
    workLine.assign(record, kind.lineSize);
    // A record is one line of fixed length: no terminator, no line end inside.
    if (holdsNulOrLineEnd(workLine)) return kBadArgument;
    using namespace rec::header;
    workLine.replace(kUpdateDate.offset, kUpdateDate.width, s.date);
    workLine[kFormKind.offset] = kind.digit;
    workLine[kCheckStatus.offset] = static_cast<char>('0' + status);
    workLine[kReserved25.offset] = '0';
    workLine[kReserved26.offset] = '0';
    workLine.replace(kUpdateTime.offset, kUpdateTime.width, s.time);
    workLine[kDeletedFlag.offset] = op == Operation::MarkDeleted ? '1' : '0';
    return kOk;
}

int32_t StoreImage::open(std::string_view cp932StorePath, bool takeLock) {
    const std::optional<std::string> native = fileToWrite(cp932StorePath);
    if (!native) return failed(EILSEQ);
    native_ = *native;
    // A name that matches two files by letter case and none exactly is
    // neither of them and no missing store either: nothing is locked beside
    // them, read as an empty store or committed as a third variant.
    if (!existingFile(cp932StorePath) && errno == ENOTUNIQ) return failed(ENOTUNIQ);
    if (takeLock && !lock_.acquire(native_)) return failed();
    // A store that a reception ended midway left aside is put back first.
    if (platform::recoverSetAsideStore(lock_, native_).failed()) return failed();
    if (const std::optional<std::string> existing = existingFile(cp932StorePath)) {
        native_ = *existing;
        if (store_.open(native_) != kOk || !asRead_.take(store_.fd())) return failed();
        storeExists_ = true;
    } else if (errno == ENOTUNIQ) {
        return failed(ENOTUNIQ);  // made so while the lock was awaited
    }
    writer_.emplace(native_);
    // The lines can be read all the same; the commit refuses.
    if (!writer_->open()) noteFailure();
    return kOk;
}

int32_t StoreImage::rewrite(Operation op, std::string_view workLine) {
    const std::string_view number = rec::fieldAt(workLine, rec::header::kNumberingNo);
    bool found = false;
    const int32_t st = copyLines([&](std::string_view line) {
        if (rec::fieldAt(line, rec::header::kNumberingNo) != number) return line;
        found = true;
        return op == Operation::Add ? line : workLine;
    });
    // A bad store comes first, as it would have to a reader of the whole store.
    if (st != kOk) return st;
    if (op == Operation::Add) {
        if (found) return kBadContent;
        append(workLine);
        return kOk;
    }
    return found ? kOk : kBadContent;
}

int32_t StoreImage::read(StoreLines& lines) {
    if (!storeExists_) return kOk;
    const int32_t st = lines.read(native_);
    return st == kIoError ? failed() : st;
}

int32_t StoreImage::copyLines(const std::function<std::string_view(std::string_view)>& choose) {
    if (!storeExists_) return kOk;
    // Lines kept as they are, with their CR LF, are copied from the store
    // file to the new one in runs, by the kernel where it can.
    uint64_t runStart = 0;
    uint64_t runEnd = 0;
    const auto copyRun = [&] {
        if (runEnd > runStart && !writer_->copyFrom(store_.fd(), runStart, runEnd - runStart))
            noteFailure();
        runStart = runEnd;
    };
    std::string_view line;
    for (;;) {
        const int32_t st = store_.next(line);
        if (st == RecordReader::kEnd) break;
        if (st != kOk) return st == kIoError ? failed() : st;
        const std::string_view text = choose(line);
        if (text.data() == line.data() && store_.lineEndsWithCrLf()) {
            if (store_.lineOffset() != runEnd) {
                copyRun();
                runStart = store_.lineOffset();
            }
            runEnd = store_.lineOffset() + line.size() + kCrLf.size();
            countRecord(kind_.kind, text, counted_);
        } else {
            copyRun();
            append(text);
        }
    }
    copyRun();
    return kOk;
}

void StoreImage::append(std::string_view line) {
    if (!writer_->writeLineCrLf(line)) noteFailure();
    countRecord(kind_.kind, line, counted_);
}

void StoreImage::append(StoreLines& lines) {
    if (!lines.writeTo(*writer_)) noteFailure();
    for (std::size_t i = 0; i < lines.size(); ++i)
        countRecord(kind_.kind, lines.header(i), counted_);
}

int32_t StoreImage::commit() {
    const std::string target = platform::resolveForWrite(native_);
    // The look at the store comes after the sync, which may take long on a
    // large store, right before the rename.
    const bool committed =
        failure_ == 0 && writer_->commitIf([&] { return asRead_.unchangedAt(target); });
    if (!committed) {
        const int error = errno;
        // A store changed since it was read is the reason of any failure
        // (a copy from a store cut short under it, say).
        if (!asRead_.unchangedAt(target))
            failure_ = errno;
        else
            noteFailure(error);
    }
    writer_.reset();  // removes an unfinished temporary file
    lock_.release();
    return failure_ == 0 ? kOk : kIoError;
}

void StoreImage::noteFailure(int error) {
    if (failure_ == 0) failure_ = error != 0 ? error : EIO;
}

int32_t StoreImage::failed(int error) {
    noteFailure(error);
    return kIoError;
}

void StoreImage::countInto(rec::KnrTblRec& management, bool insurerInstallation) const {
    rec::KnrTblRec counted{};
    if (insurerInstallation) counted = counted_;
    std::memcpy(counted.key, management.key, sizeof counted.key);
    management = counted;
}

}  // namespace tzlh
