// Advisory lock (flock) on a lock file beside a data file (".<file>.lock"),
// so that the reception program and the GUI never lose each other's update.
// Every writer of the data file takes it, so its holder is the file's only
// writer: taking it also removes the temporary files that a writer killed
// midway left (removeLeftoverTemporaries). The data file's name is resolved
// like resolveForWrite first, so every letter case meets on one lock. flock
// locks belong to an open file: two FileLock objects of one process exclude
// each other too (never nest them).
//
// A holder can hand its lock down to the child programs it starts
// (LockHandover): a child's acquire of the same data file then takes over
// the parent's open lock file without waiting, and its release leaves the
// lock with the parent.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace platform {

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Blocks until the exclusive lock beside `dataFileNative` is held. When
    // another holder keeps it for a second, `onLongWait` is called once and
    // the wait goes on. False when the lock file cannot be opened or is no
    // regular file (it is never waited on: a fifo, a device).
    bool acquire(const std::string& dataFileNative, const std::function<void()>& onLongWait = {});

    enum class Attempt { Held, Busy, Failed };
    // Waits at most `patience` for the lock: Busy when another holder keeps
    // it longer, Failed when the lock file cannot be opened (as acquire).
    Attempt tryAcquire(const std::string& dataFileNative, std::chrono::milliseconds patience);

    void release();
    bool held() const { return fd_ >= 0; }
    // True when the lock was taken over from the parent program, which is
    // still working on the data file (its reception has the store aside).
    bool handedDown() const { return handedDown_; }

  private:
    friend class LockHandover;
    // Opens the lock file (or takes over the parent's) and locks it;
    // `lockOpen` waits as the caller chose.
    Attempt take(const std::string& dataFileNative, const std::function<Attempt(int)>& lockOpen);

    int fd_ = -1;
    bool handedDown_ = false;
};

// While it lives, the child programs this process starts find `lock` handed
// down to them: its open lock file stays open across exec, and the
// environment variable TZ_STORE_LOCK_FD names it ("<descriptor>:<pid>").
// One at a time; the lock must be held for as long.
class LockHandover {
  public:
    explicit LockHandover(const FileLock& lock);
    ~LockHandover();
    LockHandover(const LockHandover&) = delete;
    LockHandover& operator=(const LockHandover&) = delete;

  private:
    int fd_;
};

}  // namespace platform
