// Advisory lock (flock) on a lock file beside a data file (".<file>.lock"),
// so that the reception program and the GUI never lose each other's update.
// Every writer of the data file takes it, so its holder is the file's only
// writer: taking it also removes the temporary files that a writer killed
// midway left (removeLeftoverTemporaries). The data file's name is resolved
// like resolveForWrite first, so every letter case meets on one lock. flock
// locks belong to an open file: two FileLock objects of one process exclude
// each other too (never nest them).
#pragma once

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
    // the wait goes on. False when the lock file cannot be opened.
    bool acquire(const std::string& dataFileNative, const std::function<void()>& onLongWait = {});
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace platform
