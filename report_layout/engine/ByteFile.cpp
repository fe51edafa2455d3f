/*
 * Gives one positioned read and write interface to two kinds of storage, a private copy in memory
 * and an open file descriptor. Callers pass the offset with each call, so neither kind keeps a
 * current position. A read that meets the end succeeds with a smaller count, and a write either
 * stores all its bytes or returns false. Disk files are opened through one function that turns
 * errno into a layout status.
 */
#include "ByteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/RegularFile.h"

namespace report_layout {
namespace {

class MemoryFile : public ByteFile {
  public:
    // Copies the bytes, so the caller's view need not outlive the file and writes never reach it.
    explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}

    bool size(std::int64_t& out) const override {
        out = static_cast<std::int64_t>(bytes_.size());
        return true;
    }
    bool readAt(std::int64_t offset, std::span<std::uint8_t> buffer, std::size_t& got) override {
        got = 0;
        if (offset < 0) return false;
        // Reading at or past the end is no error; got stays 0.
        if (offset >= static_cast<std::int64_t>(bytes_.size())) return true;
        got = std::min(buffer.size(), bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer.data(), bytes_.data() + offset, got);
        return true;
    }
    bool writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        if (offset < 0) return false;
        const auto end = static_cast<std::size_t>(offset) + bytes.size();
        // A write past the end fills the gap with zeros: 2 bytes at offset 5 of a 3-byte file make
        // 7, with bytes 3 and 4 zero.
        if (end > bytes_.size()) bytes_.resize(end, '\0');
        std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
        return true;
    }
    std::string contents() const override { return bytes_; }

  private:
    std::string bytes_;
};

// Owns the descriptor and closes it on destruction; a copy would close the same number twice, so
// copying is deleted.
class DiskFile : public ByteFile {
  public:
    explicit DiskFile(int fd) : fd_(fd) {}
    ~DiskFile() override { ::close(fd_); }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    bool size(std::int64_t& out) const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        out = st.st_size;
        return true;
    }
    bool readAt(std::int64_t offset, std::span<std::uint8_t> buffer, std::size_t& got) override {
        got = 0;
        // pread may return fewer bytes than asked, so the loop goes on from offset + got until the
        // buffer is full or the file ends.
        while (got < buffer.size()) {
            const ssize_t n = ::pread(fd_, buffer.data() + got, buffer.size() - got,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
            // A signal interrupted the call before it moved any bytes, so it is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                         static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
            if (n < 0 && errno == EINTR) continue;
            // Zero counts as failure too, or the loop could spin without progress. Bytes written
            // by earlier rounds stay in the file.
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Always empty, whatever the file holds; its bytes are reached through readAt.
    std::string contents() const override { return {}; }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<ByteFile> memoryFile(std::string_view bytes) {
    return std::make_unique<MemoryFile>(bytes);
}

// Sets out only on success; on failure the caller's pointer is left as it was.
Status openDiskFile(const std::string& native, bool writable, bool create, bool exclusive,
                    bool truncate, std::unique_ptr<ByteFile>& out) {
    int flags = writable ? O_RDWR : O_RDONLY;
    if (create) flags |= O_CREAT;
    if (exclusive) flags |= O_EXCL;
    if (truncate) flags |= O_TRUNC;
    const int fd = platform::openRegularFile(native, flags);
    if (fd < 0) {
        // The same errno reads differently by intent: with create, a missing folder or refused
        // access is kCannotOpen; without it, they are kNotFound and kAccessDenied.
        switch (errno) {
            case EEXIST:
                return status::kExists;
            case ENOENT:
            case ENOTDIR:
                return create ? status::kCannotOpen : status::kNotFound;
            case EACCES:
            case EPERM:
            case EROFS:
                return create ? status::kCannotOpen : status::kAccessDenied;
            default:
                return status::kCannotOpen;
        }
    }
    // From here the DiskFile owns fd and will close it.
    out = std::make_unique<DiskFile>(fd);
    return status::kOk;
}

}  // namespace report_layout
