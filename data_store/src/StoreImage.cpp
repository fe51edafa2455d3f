#include "StoreImage.h"

#include <cstring>

#include "Management.h"
#include "Status.h"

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

int32_t StoreImage::load(std::string_view cp932StorePath, bool takeLock) {
    const std::optional<std::string> native = fileToWrite(cp932StorePath);
    if (!native) return kIoError;
    native_ = *native;
    if (takeLock && !lock_.acquire(native_)) return kIoError;
    lines_.clear();
    const std::optional<std::string> existing = existingFile(cp932StorePath);
    if (!existing) return kOk;
    native_ = *existing;
    if (const int32_t st = file_.open(native_); st != kOk) return st;
    std::string_view line;
    for (;;) {
        const int32_t st = file_.next(line);
        if (st == RecordReader::kEnd) return kOk;
        if (st != kOk) return st;
        lines_.push_back({line, file_.lineEndsWithCrLf()});
    }
}

int32_t StoreImage::apply(Operation op, std::string_view workLine) {
    const std::string_view number = rec::fieldAt(workLine, rec::header::kNumberingNo);
    const std::string& kept = kept_.emplace_back(std::string(workLine).append(kCrLf));
    const Line applied{std::string_view(kept).substr(0, workLine.size()), true};
    bool found = false;
    for (Line& line : lines_) {
        if (rec::fieldAt(line.text, rec::header::kNumberingNo) != number) continue;
        if (op == Operation::Add) return kBadContent;
        line = applied;
        found = true;
    }
    if (op == Operation::Add) {
        lines_.push_back(applied);
        return kOk;
    }
    return found ? kOk : kBadContent;
}

void StoreImage::startWriting() {
    writer_.emplace(native_);
    if (!writer_->open()) return;
    for (const Line& line : lines_) put(line.text, line.crLf);
}

void StoreImage::append(std::string_view workLine) { put(workLine, false); }

void StoreImage::put(std::string_view text, bool crLf) {
    // A failed write leaves the writer failed, and the commit refuses.
    if (crLf)
        writer_->write({text.data(), text.size() + kCrLf.size()});
    else
        writer_->writeLineCrLf(text);
    countRecord(kind_.kind, text, counted_);
}

int32_t StoreImage::commit() {
    const bool ok = writer_ && writer_->commit();
    writer_.reset();
    lock_.release();
    return ok ? kOk : kIoError;
}

void StoreImage::countInto(rec::KnrTblRec& management, bool insurerInstallation) const {
    rec::KnrTblRec counted{};
    if (insurerInstallation) counted = counted_;
    std::memcpy(counted.key, management.key, sizeof counted.key);
    management = counted;
}

}  // namespace tzlh
