#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/FaultInjection.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr std::size_t kTempNameStemMax = 200;  // keeps the name within NAME_MAX
constexpr mode_t kNewFileMode = 0644;

// A rewrite keeps the permissions the file had; a new file gets the usual ones.
mode_t modeFor(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return kNewFileMode;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// file systems refuse) does not undo a replace that already happened.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetNative) : target_(std::move(targetNative)) {}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

bool AtomicFileWriter::open() {
    abandon();
    failed_ = false;
    bytesWritten_ = 0;
    target_ = resolveForWrite(target_);
    const auto slash = target_.rfind('/');
    const std::string prefix = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = target_.substr(prefix.size());
    // A dot name, so that no listing of data files ever picks it up.
    std::string pattern = prefix + "." + name.substr(0, kTempNameStemMax) + ".tmp-XXXXXX";
    if (fault::shouldFail(fault::Op::Open)) {
        failed_ = true;
        return false;
    }
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failed_ = true;
        return false;
    }
    fd_ = fd;
    tempPath_ = pattern;
    if (::fchmod(fd_, modeFor(target_)) != 0) {
        abandon();
        failed_ = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    while (!bytes.empty()) {
        if (fault::shouldFail(fault::Op::Write)) {
            failed_ = true;
            return false;
        }
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        bytesWritten_ += static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::writeLineCrLf(std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line).append("\r\n");
    return write(bytes);
}

bool AtomicFileWriter::commit() {
    if (fd_ < 0 || failed_) {
        abandon();
        return false;
    }
    const bool synced = !fault::shouldFail(fault::Op::Fsync) && ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = syncError;  // the first failure is the one to report
    if (!synced || !closed || fault::shouldFail(fault::Op::Rename) ||
        ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        failed_ = true;
        abandon();
        return false;
    }
    tempPath_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void AtomicFileWriter::abandon() {
    const int failure = errno;  // the cleanup keeps the caller's reason
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    errno = failure;
}

bool replaceFileContents(const std::string& targetNative, std::string_view bytes) {
    AtomicFileWriter writer(targetNative);
    return writer.open() && writer.write(bytes) && writer.commit();
}

bool copyFile(const std::string& sourceNative, const std::string& destNative) {
    const auto source = resolveExisting(sourceNative);
    if (!source) return false;
    const int in = ::open(source->c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat from;
    struct stat to;
    AtomicFileWriter writer(destNative);
    bool ok = ::fstat(in, &from) == 0 && S_ISREG(from.st_mode);
    const std::string dest = resolveForWrite(destNative);
    if (ok && ::stat(dest.c_str(), &to) == 0) {
        ok = from.st_dev != to.st_dev || from.st_ino != to.st_ino;  // never onto itself
    }
    ok = ok && writer.open();
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writer.write(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    const int failure = errno;
    ::close(in);
    errno = failure;
    return ok && writer.commit();
}

bool readFile(const std::string& native, std::string& bytes) {
    bytes.clear();
    const auto path = resolveExisting(native);
    if (!path) return false;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace platform
