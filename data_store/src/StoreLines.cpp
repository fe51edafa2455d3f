#include "StoreLines.h"

#include <sys/stat.h>

#include <algorithm>

#include "Status.h"

namespace tzlh {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string_view numberOf(std::string_view header) {
    return rec::fieldAt(header, rec::header::kNumberingNo);
}

}  // namespace

int32_t StoreLines::read(const std::string& native) {
    // The lines are read through a buffer used again and again, never mapped:
    // on some machines touching a large file's pages through a mapping costs
    // several times reading them. Writers under the store's lock only ever
    // replace it by rename, never write it in place, so the open file stays
    // as read while the batch lives, and its lines are copied from it when
    // asked for; a program outside the lock that writes into it fails the
    // commit (StoreAsRead).
    if (const int32_t status = store_.open(native); status != kOk) return status;
    struct stat st {};
    if (::fstat(store_.fd(), &st) != 0) return kIoError;

    const std::size_t expected =
        static_cast<std::size_t>(st.st_size) / (kind_.lineSize + kCrLf.size()) + 1;
    // Room for as many lines again: memory reserved but never touched costs
    // nothing, and lines added to a large store then never move the others.
    const std::size_t room = 2 * expected + 1024;
    lines_.reserve(room);
    headers_.reserve(room * rec::header::kSize);
    earlier_.reserve(room);
    reserveTable(expected);
    std::string_view line;
    for (;;) {
        const int32_t status = store_.next(line);
        if (status == RecordReader::kEnd) return kOk;
        if (status != kOk) return status;
        push({store_.lineOffset(), static_cast<uint32_t>(line.size()), false,
              store_.lineEndsWithCrLf()},
             line);
    }
}

std::string_view StoreLines::header(std::size_t i) const {
    return std::string_view(headers_).substr(i * rec::header::kSize, rec::header::kSize);
}

std::optional<std::size_t> StoreLines::copyLine(std::size_t i, char* out) const {
    const Line& line = lines_[i];
    const bool copied = line.added ? added_.copy(line.offset, line.size, out)
                                   : platform::readAt(store_.fd(), out, line.size, line.offset);
    if (!copied) return std::nullopt;
    return line.size;
}

bool StoreLines::holds(std::string_view number) const { return lastOf(number) != kNone; }

int32_t StoreLines::add(std::string_view line) {
    const std::optional<uint64_t> at = added_.keep(line);
    if (!at) return kIoError;
    push({*at, static_cast<uint32_t>(line.size()), true, true}, line);
    return kOk;
}

int32_t StoreLines::replace(std::string_view line) {
    const uint32_t last = lastOf(numberOf(line));
    if (last == kNone) return kBadContent;
    const std::optional<uint64_t> at = added_.keep(line);
    if (!at) return kIoError;
    for (uint32_t position = last; position != kNone; position = earlier_[position]) {
        lines_[position] = {*at, static_cast<uint32_t>(line.size()), true, true};
        line.copy(headers_.data() + position * rec::header::kSize, rec::header::kSize);
    }
    return kOk;
}

bool StoreLines::writeTo(platform::AtomicFileWriter& writer) {
    if (!added_.flush()) return false;
    for (std::size_t i = 0; i < lines_.size();) {
        const Line& first = lines_[i++];
        const int from = first.added ? added_.fd() : store_.fd();
        if (!first.crLf) {
            // A line that ended otherwise is stored with CR LF, as every line.
            if (!writer.copyFrom(from, first.offset, first.size) || !writer.write(kCrLf))
                return false;
            continue;
        }
        uint64_t end = first.end();
        while (i < lines_.size() && lines_[i].added == first.added && lines_[i].crLf &&
               lines_[i].offset == end) {
            end = lines_[i].end();
            ++i;
        }
        if (!writer.copyFrom(from, first.offset, end - first.offset)) return false;
    }
    return true;
}

uint32_t StoreLines::hashOf(std::string_view number) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(number));
}

std::size_t StoreLines::slotOf(std::string_view number, uint32_t hash) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = table_[at];
        if (slot.last == kNone || (slot.hash == hash && numberOf(header(slot.last)) == number))
            return at;
    }
}

uint32_t StoreLines::lastOf(std::string_view number) const {
    return table_.empty() ? kNone : table_[slotOf(number, hashOf(number))].last;
}

void StoreLines::push(const Line& line, std::string_view text) {
    lines_.push_back(line);
    headers_.append(text.substr(0, rec::header::kSize));
    index(static_cast<uint32_t>(lines_.size() - 1));
}

void StoreLines::index(uint32_t position) {
    reserveTable(numbers_ + 1);
    const std::string_view number = numberOf(header(position));
    const uint32_t hash = hashOf(number);
    Slot& slot = table_[slotOf(number, hash)];
    if (slot.last == kNone) {
        slot.hash = hash;
        ++numbers_;
    }
    earlier_.push_back(slot.last);
    slot.last = position;
}

void StoreLines::reserveTable(std::size_t numbers) {
    if (2 * numbers <= table_.size()) return;
    std::size_t size = std::max<std::size_t>(64, table_.size());
    while (2 * numbers > size) size *= 2;
    std::vector<Slot> old(size);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    // The numbers are distinct: each goes to the first free slot of its run.
    for (const Slot& slot : old) {
        if (slot.last == kNone) continue;
        std::size_t at = slot.hash & mask;
        while (table_[at].last != kNone) at = (at + 1) & mask;
        table_[at] = slot;
    }
}

}  // namespace tzlh
