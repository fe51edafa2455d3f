/*
 * Keeps file operations to regular files, or character devices where the caller accepts them, and
 * reports other nodes through errno as EISDIR or ENOTSUP. Opening checks the node by path and
 * again by descriptor, because the path may change in between.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool isAccepted(mode_t mode, NodesAccepted accepted) {
    return S_ISREG(mode) ||
           (accepted == NodesAccepted::RegularFileOrCharacterDevice && S_ISCHR(mode));
}

}  // namespace

int notRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : ENOTSUP; }

int openRegularFile(const std::string& native, int flags, mode_t mode, NodesAccepted accepted) {
    struct stat st;
    if ((flags & O_EXCL) == 0 && ::stat(native.c_str(), &st) == 0 &&
        !isAccepted(st.st_mode, accepted)) {
        errno = notRegularError(st.st_mode);
        return -1;
    }
    // Truncation waits until fstat has accepted the node. O_NONBLOCK keeps a FIFO that appeared
    // after the first check from stalling the open.
    const int fd =
        ::open(native.c_str(), (flags & ~O_TRUNC) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) return -1;
    int failure = 0;
    if (::fstat(fd, &st) != 0)
        failure = errno;
    else if (!isAccepted(st.st_mode, accepted))
        failure = notRegularError(st.st_mode);
    else if ((flags & O_TRUNC) != 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)
        failure = errno;
    if (failure == 0) return fd;
    ::close(fd);
    // Set after close, which may overwrite errno.
    errno = failure;
    return -1;
}

// lstat does not follow links, so a symbolic link is refused with ENOTSUP; a missing path is not
// refused.
bool refusedAsNotRegular(const std::string& native) {
    struct stat st;
    if (::lstat(native.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
    errno = notRegularError(st.st_mode);
    return true;
}

bool removeRegularFile(const std::string& native) {
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularError(st.st_mode);
        return false;
    }
    return ::unlink(native.c_str()) == 0;
}

}  // namespace platform
