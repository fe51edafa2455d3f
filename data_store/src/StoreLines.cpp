#include "StoreLines.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "FileAccess.h"
#include "Status.h"

namespace tzlh {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Room for a thousand added lines, so that they are written in long runs;
// the size of a huge page.
constexpr std::size_t kBlockSize = 2 << 20;
static_assert(kBlockSize >= rec::kLongestLine + kCrLf.size());

std::string_view numberOf(std::string_view header) {
    return rec::fieldAt(header, rec::header::kNumberingNo);
}

}  // namespace

StoreLines::~StoreLines() {
    if (fd_ >= 0) ::close(fd_);
}

int32_t StoreLines::read(const std::string& native) {
    // The lines are read through a buffer used again and again, never mapped:
    // on some machines touching a large file's pages through a mapping costs
    // several times reading them. The store is only ever replaced by rename,
    // never written in place, so the open file stays as read while the batch
    // lives, and its lines are copied from it when asked for.
    fd_ = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return kIoError;
    const int readerFd = ::dup(fd_);
    if (readerFd < 0) return kIoError;
    RecordReader reader(kind_, true);
    reader.open(readerFd);

    const std::size_t expected =
        static_cast<std::size_t>(st.st_size) / (kind_.lineSize + kCrLf.size());
    lines_.reserve(expected + 1);
    headers_.reserve((expected + 1) * rec::header::kSize);
    earlier_.reserve(expected + 1);
    reserveTable(expected + 1);
    std::string_view line;
    for (;;) {
        const int32_t status = reader.next(line);
        if (status == RecordReader::kEnd) return kOk;
        if (status != kOk) return status;
        push({nullptr, reader.lineOffset(), static_cast<uint32_t>(line.size()),
              reader.lineEndsWithCrLf()},
             line);
    }
}

std::string_view StoreLines::header(std::size_t i) const {
    return std::string_view(headers_).substr(i * rec::header::kSize, rec::header::kSize);
}

std::optional<std::size_t> StoreLines::copyLine(std::size_t i, char* out) const {
    const Line& line = lines_[i];
    if (line.added != nullptr) {
        std::memcpy(out, line.added, line.size);
        return line.size;
    }
    for (std::size_t done = 0; done < line.size;) {
        const ssize_t n =
            ::pread(fd_, out + done, line.size - done, static_cast<off_t>(line.offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return line.size;
}

bool StoreLines::holds(std::string_view number) const { return lastOf(number) != kNone; }

void StoreLines::add(std::string_view line) {
    push({keep(line), 0, static_cast<uint32_t>(line.size()), true}, line);
}

bool StoreLines::replace(std::string_view line) {
    const uint32_t last = lastOf(numberOf(line));
    if (last == kNone) return false;
    const char* const kept = keep(line);
    for (uint32_t at = last; at != kNone; at = earlier_[at]) {
        lines_[at] = {kept, 0, static_cast<uint32_t>(line.size()), true};
        line.copy(headers_.data() + at * rec::header::kSize, rec::header::kSize);
    }
    return true;
}

void StoreLines::writeTo(platform::AtomicFileWriter& writer) const {
    for (std::size_t i = 0; i < lines_.size();) {
        const Line& first = lines_[i++];
        if (first.added != nullptr) {
            const char* end = first.added + first.size + kCrLf.size();
            while (i < lines_.size() && lines_[i].added == end) {
                end += lines_[i].size + kCrLf.size();
                ++i;
            }
            writer.write({first.added, static_cast<std::size_t>(end - first.added)});
        } else if (first.crLf) {
            uint64_t end = first.end();
            while (i < lines_.size() && lines_[i].added == nullptr && lines_[i].crLf &&
                   lines_[i].offset == end) {
                end = lines_[i].end();
                ++i;
            }
            writer.copyFrom(fd_, first.offset, end - first.offset);
        } else {
            // A line that ended otherwise is stored with CR LF, as every line.
            writer.copyFrom(fd_, first.offset, first.size);
            writer.write(kCrLf);
        }
    }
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

void StoreLines::BlockRelease::operator()(char* block) const { ::munmap(block, kBlockSize); }

const char* StoreLines::keep(std::string_view line) {
    if (blocks_.empty() || blockUsed_ + line.size() + kCrLf.size() > kBlockSize) {
        // Memory never touched before costs a fault per page as it is
        // filled, which on some machines costs more than the copy itself: a
        // block asks for one huge page where the system gives them.
        void* const block =
            ::mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        ::madvise(block, kBlockSize, MADV_HUGEPAGE);
        blocks_.emplace_back(static_cast<char*>(block));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, line.data(), line.size());
    std::memcpy(at + line.size(), kCrLf.data(), kCrLf.size());
    blockUsed_ += line.size() + kCrLf.size();
    return at;
}

}  // namespace tzlh
