#include "StoreImage.h"

#include <cstring>

#include "FileAccess.h"
#include "Management.h"
#include "Status.h"
#include "platform/AtomicFile.h"

namespace tzlh {

int32_t makeWorkLine(const rec::FormKind& kind, Operation op, int32_t status, const char* record,
                     const LibSettings& s, std::string& workLine) {
    workLine.assign(record, kind.lineSize);
    // A record is one line of fixed length: no terminator, no line end inside.
    if (workLine.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
        return kBadArgument;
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
    if (const std::optional<std::string> existing = existingFile(cp932StorePath)) {
        native_ = *existing;
        return readRecordLines(native_, kind_, true, lines_);
    }
    return kOk;
}

int32_t StoreImage::apply(Operation op, const std::string& workLine) {
    const std::string_view number = rec::fieldAt(workLine, rec::header::kNumberingNo);
    bool found = false;
    for (std::string& line : lines_) {
        if (rec::fieldAt(line, rec::header::kNumberingNo) != number) continue;
        if (op == Operation::Add) return kBadContent;
        line = workLine;
        found = true;
    }
    if (op == Operation::Add) {
        lines_.push_back(workLine);
        return kOk;
    }
    return found ? kOk : kBadContent;
}

void StoreImage::countInto(rec::KnrTblRec& management, bool insurerInstallation) const {
    rec::KnrTblRec counted{};
    std::memcpy(counted.key, management.key, sizeof counted.key);
    if (insurerInstallation)
        for (const std::string& line : lines_) countRecord(kind_.kind, line, counted);
    management = counted;
}

int32_t StoreImage::write() {
    platform::AtomicFileWriter writer(native_);
    bool ok = writer.open();
    for (std::size_t i = 0; ok && i < lines_.size(); ++i) ok = writer.writeLineCrLf(lines_[i]);
    ok = ok && writer.commit();
    bytesWritten_ += writer.bytesWritten();
    if (!ok) writer.abandon();
    lock_.release();
    return ok ? kOk : kIoError;
}

}  // namespace tzlh
