#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr std::chrono::seconds kLongWait{1};
constexpr std::chrono::milliseconds kRetryInterval{20};

bool lockBlocking(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

enum class Attempt { Held, StillBusy, Failed };

// Tries without blocking until the lock is had or a long wait has passed.
Attempt lockWithinLongWait(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::Held;
        if (errno != EWOULDBLOCK && errno != EINTR) return Attempt::Failed;
        if (std::chrono::steady_clock::now() >= giveUp) return Attempt::StillBusy;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

// Blocks until the lock is had; after a long wait `onLongWait`, when given,
// is called once.
bool takeLock(int fd, const std::function<void()>& onLongWait) {
    if (!onLongWait) return lockBlocking(fd);
    const Attempt attempt = lockWithinLongWait(fd);
    if (attempt != Attempt::StillBusy) return attempt == Attempt::Held;
    onLongWait();
    return lockBlocking(fd);
}

}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileLock::acquire(const std::string& dataFileNative, const std::function<void()>& onLongWait) {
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
    if (!takeLock(fd, onLongWait)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    removeLeftoverTemporaries(dataPath);
    return true;
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
