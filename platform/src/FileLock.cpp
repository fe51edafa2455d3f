#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

using Attempt = FileLock::Attempt;

constexpr std::chrono::seconds kLongWait{1};
constexpr std::chrono::milliseconds kRetryInterval{20};
constexpr const char* kHandoverVariable = "TZ_STORE_LOCK_FD";

bool lockBlocking(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Tries without blocking until the lock is had or `patience` has passed.
Attempt lockWithin(int fd, std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Attempt::Held;
        if (errno != EWOULDBLOCK && errno != EINTR) return Attempt::Failed;
        if (std::chrono::steady_clock::now() >= giveUp) return Attempt::Busy;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

// Blocks until the lock is had; after a long wait `onLongWait`, when given,
// is called once.
bool takeLock(int fd, const std::function<void()>& onLongWait) {
    if (!onLongWait) return lockBlocking(fd);
    const Attempt attempt = lockWithin(fd, kLongWait);
    if (attempt != Attempt::Busy) return attempt == Attempt::Held;
    onLongWait();
    return lockBlocking(fd);
}

bool parseNumber(std::string_view text, long& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// A copy of the open lock file that the parent program handed down, when
// it is the lock file of `lockPath`; -1 otherwise. The program that handed
// it down never takes it over itself.
int handedDownLockFile(const std::string& lockPath) {
    const char* value = std::getenv(kHandoverVariable);
    if (value == nullptr) return -1;
    const std::string_view text(value);
    const std::size_t colon = text.find(':');
    long fd = -1;
    long pid = 0;
    if (colon == std::string_view::npos || !parseNumber(text.substr(0, colon), fd) ||
        !parseNumber(text.substr(colon + 1), pid) || fd < 0 || fd > 65535 || pid == ::getpid())
        return -1;
    struct stat open {};
    struct stat wanted {};
    if (::fstat(static_cast<int>(fd), &open) != 0 || ::stat(lockPath.c_str(), &wanted) != 0 ||
        open.st_dev != wanted.st_dev || open.st_ino != wanted.st_ino)
        return -1;
    return ::fcntl(static_cast<int>(fd), F_DUPFD_CLOEXEC, 0);
}

}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), handedDown_(std::exchange(other.handedDown_, false)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        handedDown_ = std::exchange(other.handedDown_, false);
    }
    return *this;
}

Attempt FileLock::take(const std::string& dataFileNative,
                       const std::function<Attempt(int)>& lockOpen) {
    release();
    // Every writer meets on one lock file, whatever letter case it used for
    // the data file's name. The lock file is never removed: removing it
    // would let two processes lock two different files of the same name. It
    // is a dot file, so that folder listings never offer it as data.
    const std::string dataPath = resolveForWrite(dataFileNative);
    const std::string lockPath = lockFileName(dataPath);
    int fd = handedDownLockFile(lockPath);
    const bool handedDown = fd >= 0;
    if (!handedDown) fd = openRegularFile(lockPath, O_RDWR | O_CREAT);
    if (fd < 0) return Attempt::Failed;
    // On a handed-down lock file the parent's lock is this lock: no wait.
    const Attempt attempt = lockOpen(fd);
    if (attempt != Attempt::Held) {
        ::close(fd);
        return attempt;
    }
    fd_ = fd;
    handedDown_ = handedDown;
    removeLeftoverTemporaries(dataPath);
    return Attempt::Held;
}

bool FileLock::acquire(const std::string& dataFileNative, const std::function<void()>& onLongWait) {
    return take(dataFileNative, [&](int fd) {
               return takeLock(fd, onLongWait) ? Attempt::Held : Attempt::Failed;
           }) == Attempt::Held;
}

Attempt FileLock::tryAcquire(const std::string& dataFileNative,
                             std::chrono::milliseconds patience) {
    return take(dataFileNative, [patience](int fd) { return lockWithin(fd, patience); });
}

void FileLock::release() {
    if (fd_ < 0) return;
    // A handed-down lock belongs to the parent's open lock file as well:
    // closing this copy leaves it held there.
    if (!handedDown_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    handedDown_ = false;
}

LockHandover::LockHandover(const FileLock& lock) : fd_(lock.fd_) {
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETFD, 0);  // open across exec
    const std::string value = std::to_string(fd_) + ":" + std::to_string(::getpid());
    ::setenv(kHandoverVariable, value.c_str(), 1);
}

LockHandover::~LockHandover() {
    ::unsetenv(kHandoverVariable);
    if (fd_ >= 0) ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

}  // namespace platform
