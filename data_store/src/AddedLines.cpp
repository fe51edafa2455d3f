#include "AddedLines.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"

namespace tzlh {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Lines gathered before each write: hundreds of lines.
constexpr std::size_t kGathered = 256 * 1024;

}  // namespace

AddedLines::~AddedLines() {
    if (fd_ >= 0) ::close(fd_);
}

bool AddedLines::intact() const {
    if (failure_ == 0) return true;
    errno = failure_;
    return false;
}

std::optional<uint64_t> AddedLines::keep(std::string_view line) {
    if (fd_ < 0 && failure_ == 0) {
        fd_ = ::memfd_create("added-lines", MFD_CLOEXEC);
        if (fd_ < 0) failure_ = errno;
        gathered_.reserve(kGathered);
    }
    if (!intact()) return std::nullopt;
    const std::size_t size = line.size() + kCrLf.size();
    if (gathered_.size() + size > kGathered && !flush()) return std::nullopt;
    const uint64_t at = flushed_ + gathered_.size();
    gathered_.append(line).append(kCrLf);
    return at;
}

bool AddedLines::copy(uint64_t offset, std::size_t size, char* out) const {
    // After a failed write the gathered lines are gone with it.
    if (!intact()) return false;
    // A line lies whole in the file or whole among the gathered ones.
    if (offset >= flushed_) {
        std::memcpy(out, gathered_.data() + (offset - flushed_), size);
        return true;
    }
    return platform::readAt(fd_, out, size, offset);
}

bool AddedLines::flush() {
    for (std::string_view unwritten = gathered_; failure_ == 0 && !unwritten.empty();) {
        const ssize_t n = ::write(fd_, unwritten.data(), unwritten.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? errno : EIO;
            break;
        }
        flushed_ += static_cast<uint64_t>(n);
        unwritten.remove_prefix(static_cast<std::size_t>(n));
    }
    gathered_.clear();
    return intact();
}

}  // namespace tzlh
