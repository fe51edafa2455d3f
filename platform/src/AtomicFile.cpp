/*
 * Replaces files so that a reader finds either the old contents or all of the new ones. The writer
 * puts its bytes into a temporary file beside the target, and a commit syncs that file and renames
 * it over the target. The order is open(), then any writes and copies, then one commit; the writes
 * share one buffer and one failure flag, so an earlier failure also makes the commit fail. Without
 * a successful commit the temporary file is removed and the target stays as it was. Whole-file
 * replacing and copying run through the same writer, while linking falls back to it.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Temporaries.h"
#include "platform/FaultInjection.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

// Writes smaller than this are gathered into one system call.
constexpr std::size_t kWriteBlock = 256 * 1024;

// A rewrite keeps the permissions the file had; a new file gets `newFileMode`.
mode_t modeFor(const std::string& target, mode_t newFileMode) {
    struct stat st;
    // The mask drops the file type bits and keeps the set-id and sticky bits along with the
    // permissions.
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return newFileMode;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// file systems refuse) does not undo a replace that already happened.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A read-only file (owner write bit clear) is never replaced, as Windows
// refused to overwrite one; root could otherwise rename over anything.
bool refusedAsReadOnly(const std::string& target) {
    if (!isReadOnly(target)) return false;
    errno = EACCES;
    return true;
}

// "a" gives ".", "/a" gives "/" and "/d/a" gives "/d".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetNative, mode_t newFileMode)
    : target_(std::move(targetNative)), newFileMode_(newFileMode) {}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

// Starts a fresh round even on a used writer: an uncommitted temporary file is dropped and the
// failure flag and byte count are reset.
bool AtomicFileWriter::open() {
    abandon();
    failed_ = false;
    bytesWritten_ = 0;
    const std::optional<std::string> target = writeTarget(target_);
    if (!target) {  // no regular file: nothing is written beside it either
        failed_ = true;
        return false;
    }
    // From here on the checks and the rename work on the resolved path, not on the name the caller
    // gave.
    target_ = *target;
    const auto slash = target_.rfind('/');
    // The temporary file must lie in the target's folder, because rename cannot cross file
    // systems. For "/d/a" the prefix is "/d/"; a bare name has an empty one.
    const std::string prefix = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    std::string pattern = prefix + temporaryPrefix(target_.substr(prefix.size())) + "XXXXXX";
    if (refusedAsReadOnly(target_) || fault::shouldFail(fault::Op::Open)) {
        failed_ = true;
        return false;
    }
    // mkostemp writes the name it chose into the pattern, which is why the pattern is kept as the
    // path afterwards.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failed_ = true;
        return false;
    }
    fd_ = fd;
    tempPath_ = pattern;
    buffer_.reserve(kWriteBlock);
    // mkostemp creates the file for its owner alone, so the mode is set explicitly; fchmod ignores
    // the umask and applies it exactly.
    if (::fchmod(fd_, modeFor(target_, newFileMode_)) != 0) {
        abandon();
        failed_ = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) { return append(bytes, {}); }

bool AtomicFileWriter::writeLineCrLf(std::string_view line) { return append(line, "\r\n"); }

// Flushing before the block would overflow keeps the bytes in order. With 200 KiB gathered, a
// piece of 100 KiB first sends out the 200 and is then gathered itself, while a piece of 300 KiB
// follows them straight to the file.
bool AtomicFileWriter::append(std::string_view bytes, std::string_view lineEnd) {
    if (fd_ < 0 || failed_ || fault::shouldFail(fault::Op::Write)) {
        failed_ = true;
        return false;
    }
    const std::size_t size = bytes.size() + lineEnd.size();
    if (buffer_.size() + size > kWriteBlock && !flush()) return false;
    if (size >= kWriteBlock) {
        if (!writeOut(bytes) || !writeOut(lineEnd)) return false;
    } else {
        buffer_.append(bytes).append(lineEnd);
    }
    // Counts accepted bytes, including those still waiting in the buffer.
    bytesWritten_ += size;
    return true;
}

// The gathered bytes are flushed first, because the copy goes straight to the descriptor and would
// otherwise land ahead of them.
bool AtomicFileWriter::copyFrom(int sourceFd, std::uint64_t offset, std::uint64_t length) {
    if (fd_ < 0 || failed_ || fault::shouldFail(fault::Op::Write) || !flush()) {
        failed_ = true;
        return false;
    }
    // Counted once for both ways of copying; copyThroughBuffer adds nothing itself.
    bytesWritten_ += length;
    // copy_file_range advances this offset and leaves the source's own file position alone, so the
    // fallback resumes at the byte where the kernel copy stopped.
    auto from = static_cast<loff_t>(offset);
    while (length > 0) {
        const ssize_t n = ::copy_file_range(sourceFd, &from, fd_, nullptr, length, 0);
        if (n < 0 && errno == EINTR) continue;
        // File systems or kernels that cannot copy between these two files.
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return copyThroughBuffer(sourceFd, static_cast<std::uint64_t>(from), length);
        if (n <= 0) {
            // Zero means the source ended before `length` bytes were copied; that sets no errno,
            // so one is supplied.
            if (n == 0) errno = EIO;
            failed_ = true;
            return false;
        }
        length -= static_cast<std::uint64_t>(n);
    }
    return true;
}

// Borrows buffer_ as scratch space, which copyFrom has just emptied. It is cleared again at the
// end, or a later flush would write the last block a second time.
bool AtomicFileWriter::copyThroughBuffer(int sourceFd, std::uint64_t offset, std::uint64_t length) {
    buffer_.resize(kWriteBlock);
    while (length > 0) {
        const ssize_t n =
            ::pread(sourceFd, buffer_.data(),
                    static_cast<std::size_t>(std::min<std::uint64_t>(length, kWriteBlock)),
                    static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !writeOut({buffer_.data(), static_cast<std::size_t>(n)})) {
            if (n == 0) errno = EIO;
            failed_ = true;
            break;
        }
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::uint64_t>(n);
    }
    buffer_.clear();
    return !failed_;
}

// The buffer is emptied even on failure: failed_ is set by then, and no commit can succeed any
// more.
bool AtomicFileWriter::flush() {
    const bool ok = writeOut(buffer_);
    buffer_.clear();
    return ok;
}

// write may take only part of the bytes, so the loop goes on with the rest; empty input succeeds
// without a system call.
bool AtomicFileWriter::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFileWriter::commit() { return finish(target_); }

// The temporary file still lies beside the target, so the other name must be on the same file
// system for the rename to succeed.
bool AtomicFileWriter::commitAs(const std::string& finishedNative) {
    return finish(finishedNative);
}

// The question is asked after the sync and just before the rename; a false answer discards the new
// contents and leaves the target alone.
bool AtomicFileWriter::commitIf(const std::function<bool()>& stillWanted) {
    return finish(target_, stillWanted);
}

// The data is synced before the rename, so that a crash cannot leave the name on a file whose
// contents never reached the disk.
bool AtomicFileWriter::finish(const std::string& name, const std::function<bool()>& stillWanted) {
    if (fd_ < 0 || failed_ || !flush()) {
        abandon();
        return false;
    }
    const bool synced = !fault::shouldFail(fault::Op::Fsync) && ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    // Cleared whatever close returned, so that abandon() does not close a number that may already
    // belong to another file.
    fd_ = -1;
    if (!synced) errno = syncError;  // the first failure is the one to report
    // Checked again at the rename: the target may have been made read-only,
    // or something other than a regular file put in its place, while the
    // temporary file was written.
    if (!synced || !closed || refusedAsReadOnly(target_) || refusedAsNotRegular(target_) ||
        (name != target_ && refusedAsNotRegular(name)) || (stillWanted && !stillWanted()) ||
        fault::shouldFail(fault::Op::Rename) || ::rename(tempPath_.c_str(), name.c_str()) != 0) {
        failed_ = true;
        abandon();
        return false;
    }
    // The temporary name is gone after the rename; forgetting it keeps the destructor from
    // unlinking whatever may bear that name later.
    tempPath_.clear();
    syncFolder(folderOf(name));
    return true;
}

// Can be called repeatedly, since a closed descriptor and an empty path are skipped. It leaves
// failed_ alone, so callers set it themselves.
void AtomicFileWriter::abandon() {
    const int failure = errno;  // the cleanup keeps the caller's reason
    buffer_.clear();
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

// Puts an already finished file in the target's place. Only the folder is synced here, not the
// file's contents; after a failure the finished file keeps its old name.
bool moveOver(const std::string& finishedNative, const std::string& targetNative) {
    const std::optional<std::string> target = writeTarget(targetNative);
    if (!target || refusedAsReadOnly(*target) || fault::shouldFail(fault::Op::Rename) ||
        ::rename(finishedNative.c_str(), target->c_str()) != 0)
        return false;
    syncFolder(folderOf(*target));
    return true;
}

bool replaceFileContents(const std::string& targetNative, std::string_view bytes) {
    AtomicFileWriter writer(targetNative);
    return writer.open() && writer.write(bytes) && writer.commit();
}

bool copyFile(const std::string& sourceNative, const std::string& destNative) {
    const auto source = resolveExisting(sourceNative);
    if (!source) return false;
    const int in = openRegularFile(*source, O_RDONLY);
    if (in < 0) return false;
    struct stat from;
    struct stat to;
    AtomicFileWriter writer(destNative);
    bool ok = ::fstat(in, &from) == 0;
    // Comparing device and inode also recognizes the source under another hard link or through a
    // symbolic link.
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
            // Zero is the regular end of the source; a negative result is a read error and
            // prevents the commit.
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

bool linkOrCopyFile(const std::string& sourceNative, const std::string& destNative) {
    const auto source = resolveExisting(sourceNative);
    struct stat from;
    if (!source || ::stat(source->c_str(), &from) != 0) return false;
    if (!S_ISREG(from.st_mode)) {
        errno = EINVAL;
        return false;
    }
    // Only a regular file at the destination is ever removed.
    const std::optional<std::string> target = writeTarget(destNative);
    if (!target) return false;
    const std::string& dest = *target;
    struct stat to;
    if (::lstat(dest.c_str(), &to) == 0) {
        // Another name of the source already holds exactly its bytes.
        if (S_ISREG(to.st_mode) && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
            return true;
        // linkat does not replace an existing name, so the old file has to go first.
        if (refusedAsReadOnly(dest) || ::unlink(dest.c_str()) != 0) return false;
    }
    // A source that is a symbolic link is linked at its file: a second name
    // of the link would show whatever later replaces the file.
    if (!fault::shouldFail(fault::Op::Link) &&
        ::linkat(AT_FDCWD, source->c_str(), AT_FDCWD, dest.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Where the file system has no hard link to give, the bytes are copied.
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) return false;
    return copyFile(*source, dest);
}

// On failure `bytes` is left empty, so a caller never gets a partly read file.
bool readFile(const std::string& native, std::string& bytes) {
    bytes.clear();
    const auto path = resolveExisting(native);
    if (!path) return false;
    const int fd = openRegularFile(*path, O_RDONLY);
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

// Reads exactly `size` bytes or fails, also when the file ends too early. pread leaves the
// descriptor's file position unchanged.
bool readAt(int fd, char* out, std::size_t size, std::uint64_t offset) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform
