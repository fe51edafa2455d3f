// Two copies of the program on one installation (two users of one
// computer, or two computers running it from a shared folder): the other
// copy works in a process of its own that starts afresh from the files,
// while this one keeps what it read at its start; this one can be held
// just before it takes a store's lock while the other works.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "ostrand/MessageBoxSeam.h"
#include "platform/FileLock.h"

namespace ostrand::test {

// Runs `work` in the other copy; true when it answered true. The work
// starts the program itself (tz_Startup), as a copy started now would.
inline bool inAnotherCopy(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        msgbox::setHeadless(true);
        msgbox::setWaitPresenter(nullptr);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it lives, this program's next wait for the lock of `store` (its
// waiting notice) runs `otherWork` once the lock is free again, before
// this program takes the lock and goes on: held before its store lock.
class HeldBeforeStoreLock {
  public:
    HeldBeforeStoreLock(const std::filesystem::path& store, std::function<void()> otherWork)
        : otherWork_(std::move(otherWork)) {
        EXPECT_TRUE(lock_.acquire(store.string()));
        msgbox::setHeadless(false);
        msgbox::setWaitPresenter([this](const msgbox::Box&, const std::function<bool()>& ready) {
            lock_.release();
            if (!ran_) otherWork_();
            ran_ = true;
            while (!ready()) std::this_thread::sleep_for(msgbox::kWaitPollInterval);
            return true;
        });
    }
    ~HeldBeforeStoreLock() {
        msgbox::setHeadless(true);
        msgbox::setWaitPresenter(nullptr);
        lock_.release();
    }
    HeldBeforeStoreLock(const HeldBeforeStoreLock&) = delete;
    HeldBeforeStoreLock& operator=(const HeldBeforeStoreLock&) = delete;

    // True once the other copy's work ran.
    bool ran() const { return ran_; }

  private:
    platform::FileLock lock_;
    std::function<void()> otherWork_;
    bool ran_ = false;
};

}  // namespace ostrand::test
