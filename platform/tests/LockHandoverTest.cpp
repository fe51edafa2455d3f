// A lock handed down to a child program: the child takes it over at once,
// its release leaves the lock with the parent, and nothing else is taken
// over (another file's lock, a stale or foreign number, the parent itself).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/FileLock.h"
#include "testsupport/TempDir.h"

namespace {

using Attempt = platform::FileLock::Attempt;
constexpr std::chrono::milliseconds kNoWait{0};

// Runs `child` in a forked process; its true or false comes back.
template <typename Child>
bool inChild(Child child) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(child() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool heldElsewhere(const std::string& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR);
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

// The parent holding the lock of a store file.
class LockHandover : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(lock.acquire(data)); }
    bool lockHeldElsewhere() const { return heldElsewhere((dir / ".store.dat.lock").string()); }

    testsupport::TempDir dir;
    const std::string data = (dir / "store.dat").string();
    platform::FileLock lock;
};

TEST_F(LockHandover, TheChildTakesTheLockOverAtOnceAndLeavesItWithTheParent) {
    {
        const platform::LockHandover handover(lock);
        EXPECT_TRUE(inChild([&] {
            platform::FileLock theirs;
            const bool tookOver =
                theirs.tryAcquire(data, kNoWait) == Attempt::Held && theirs.handedDown();
            theirs.release();
            return tookOver && lockHeldElsewhere();
        }));
        platform::FileLock mine;
        EXPECT_EQ(mine.tryAcquire(data, kNoWait), Attempt::Busy)
            << "the parent never takes over its own lock";
    }
    EXPECT_EQ(std::getenv("TZ_STORE_LOCK_FD"), nullptr);
    EXPECT_TRUE(lockHeldElsewhere());
    lock.release();
    EXPECT_FALSE(lockHeldElsewhere());
}

TEST_F(LockHandover, NothingButTheParentsLockOfTheSameFileIsTakenOver) {
    const platform::LockHandover handover(lock);
    // Another file's lock is an ordinary one.
    EXPECT_TRUE(inChild([&] {
        platform::FileLock other;
        return other.tryAcquire((dir / "other.dat").string(), kNoWait) == Attempt::Held &&
               !other.handedDown();
    }));
    // A number that names no lock file, or none at all, gives an ordinary
    // wait for the parent's lock.
    for (const char* value : {"0:1", "999:1", "x:1", "5"}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(inChild([&] {
            ::setenv("TZ_STORE_LOCK_FD", value, 1);
            platform::FileLock theirs;
            return theirs.tryAcquire(data, kNoWait) == Attempt::Busy;
        }));
    }
}

TEST(FileLock, TryAcquireGivesUpOnABusyLockAndFailsWithoutALockFile) {
    testsupport::TempDir dir;
    const std::string data = (dir / "store.dat").string();
    platform::FileLock first;
    ASSERT_EQ(first.tryAcquire(data, kNoWait), Attempt::Held);
    platform::FileLock second;
    EXPECT_EQ(second.tryAcquire(data, std::chrono::milliseconds(50)), Attempt::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.tryAcquire(data, kNoWait), Attempt::Held);
    platform::FileLock nowhere;
    EXPECT_EQ(nowhere.tryAcquire((dir / "no" / "store.dat").string(), kNoWait), Attempt::Failed);
}

}  // namespace
