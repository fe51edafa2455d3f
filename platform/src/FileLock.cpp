#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/Paths.h"

namespace platform {

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileLock::acquire(const std::string& dataFileNative) {
    release();
    // Every writer must meet on one lock file, whatever letter case it used
    // for the data file's name. The lock file is never removed: removing it
    // would let two processes lock two different files of the same name. It
    // is a dot file, so that folder listings never offer it as data.
    const std::string dataPath = resolveForWrite(dataFileNative);
    const std::size_t nameStart = dataPath.rfind('/') + 1;  // npos + 1 == 0
    const std::string lockPath =
        dataPath.substr(0, nameStart) + "." + dataPath.substr(nameStart) + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return false;
        }
    }
    fd_ = fd;
    return true;
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
