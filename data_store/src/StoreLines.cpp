#include "StoreLines.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "FileAccess.h"
#include "Status.h"

namespace tzlh {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Room for hundreds of added lines, so that they are written in long runs.
constexpr std::size_t kBlockSize = 1 << 20;
static_assert(kBlockSize >= rec::kLongestLine + kCrLf.size());

std::string_view numberOf(std::string_view line) {
    return rec::fieldAt(line, rec::header::kNumberingNo);
}

}  // namespace

StoreLines::~StoreLines() {
    if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), mappedSize_);
}

int32_t StoreLines::read(const std::string& native) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kIoError;
    struct stat st {};
    bool failed = ::fstat(fd, &st) != 0;
    if (!failed && st.st_size > 0) {
        // A read-only mapping: the file's pages as they are in memory, with
        // no copy. The store is only ever replaced by rename, never cut
        // short, so the mapping stays whole while the batch lives. Writing
        // from a writable private mapping costs the kernel several times a
        // read-only one, so replacements go into blocks of their own.
        mappedSize_ = static_cast<std::size_t>(st.st_size);
        void* const at = ::mmap(nullptr, mappedSize_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        failed = at == MAP_FAILED;
        if (!failed) mapped_ = static_cast<const char*>(at);
    }
    ::close(fd);
    if (failed) return kIoError;

    const std::size_t expected = mappedSize_ / (kind_.lineSize + kCrLf.size());
    lines_.reserve(expected + 1);
    earlier_.reserve(expected + 1);
    reserveTable(expected + 1);
    std::string_view unread(mapped_, mappedSize_);
    std::string_view line;
    std::size_t taken = 0;
    bool crLf = false;
    while (cutLine(unread, true, line, taken, crLf)) {
        if (!kind_.isLineSize(line.size())) return kBadContent;
        lines_.push_back({line.data(), static_cast<uint32_t>(line.size()), crLf});
        index(static_cast<uint32_t>(lines_.size() - 1));
        unread.remove_prefix(taken);
    }
    return kOk;
}

bool StoreLines::holds(std::string_view number) const { return lastOf(number) != kNone; }

void StoreLines::add(std::string_view line) {
    lines_.push_back({keep(line), static_cast<uint32_t>(line.size()), true});
    index(static_cast<uint32_t>(lines_.size() - 1));
}

bool StoreLines::replace(std::string_view line) {
    const uint32_t last = lastOf(numberOf(line));
    if (last == kNone) return false;
    const char* const kept = keep(line);
    for (uint32_t at = last; at != kNone; at = earlier_[at])
        lines_[at] = {kept, static_cast<uint32_t>(line.size()), true};
    return true;
}

void StoreLines::forEachRun(
    const std::function<void(std::string_view run, bool withCrLf)>& write) const {
    for (std::size_t i = 0; i < lines_.size();) {
        const Line& first = lines_[i++];
        if (!first.crLf) {
            write(first.text(), false);
            continue;
        }
        const char* end = first.data + first.size + kCrLf.size();
        while (i < lines_.size() && lines_[i].crLf && lines_[i].data == end) {
            end = lines_[i].data + lines_[i].size + kCrLf.size();
            ++i;
        }
        write({first.data, static_cast<std::size_t>(end - first.data)}, true);
    }
}

uint32_t StoreLines::hashOf(std::string_view number) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(number));
}

std::size_t StoreLines::slotOf(std::string_view number, uint32_t hash) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = table_[at];
        if (slot.last == kNone ||
            (slot.hash == hash && numberOf(lines_[slot.last].text()) == number))
            return at;
    }
}

uint32_t StoreLines::lastOf(std::string_view number) const {
    return table_.empty() ? kNone : table_[slotOf(number, hashOf(number))].last;
}

void StoreLines::index(uint32_t position) {
    reserveTable(numbers_ + 1);
    const std::string_view number = numberOf(lines_[position].text());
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

const char* StoreLines::keep(std::string_view line) {
    if (blocks_.empty() || blockUsed_ + line.size() + kCrLf.size() > kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, line.data(), line.size());
    std::memcpy(at + line.size(), kCrLf.data(), kCrLf.size());
    blockUsed_ += line.size() + kCrLf.size();
    return at;
}

}  // namespace tzlh
