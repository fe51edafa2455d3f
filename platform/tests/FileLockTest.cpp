/*
 * Checks a lock between programs that is held on a file of its own, beside the data file and named
 * after it with a leading dot and .lock. acquire waits for the holder and can call a notice when
 * the wait gets long, while tryAcquire with no waiting time reports Busy. Folder and file names
 * that differ in letter case from the existing ones lead to the same lock file. Taking the lock
 * also sweeps the temporaries that ended writers of the data file left behind. The lock ends with
 * release or with the object.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/HostName.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/TempDir.h"

namespace {

// Whether another open file description could take the lock now.
bool lockIsFree(const std::string& lockFile) {
    // flock belongs to the open file description, so this fresh open conflicts even with a lock
    // held in the same process. If the lock is obtained here, closing the descriptor gives it
    // back.
    const int fd = ::open(lockFile.c_str(), O_RDWR);
    // A lock file that cannot be opened counts as free, which covers one that has not been made
    // yet.
    if (fd < 0) return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TEST(FileLock, ExcludesASecondHolder) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "TZ_SE.dat", "records");
    const std::string lockFile = (dir / ".TZ_SE.dat.lock").string();
    {
        platform::FileLock lock;
        ASSERT_TRUE(lock.acquire((dir / "TZ_SE.dat").string()));
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(lockIsFree(lockFile));

        platform::FileLock moved = std::move(lock);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lockIsFree(lockFile)) << "the lock moves with the object";
        moved.release();
        EXPECT_TRUE(lockIsFree(lockFile));

        // A released object can take a lock again. The name in other letters is matched to the
        // existing TZ_SE.dat, whose spelling the lock file follows.
        ASSERT_TRUE(moved.acquire((dir / "tz_se.DAT").string()));
        EXPECT_FALSE(lockIsFree(lockFile)) << "any letter case meets on one lock file";
    }
    EXPECT_TRUE(lockIsFree(lockFile)) << "released when the object goes";
    EXPECT_EQ(testsupport::readFile(dir / "TZ_SE.dat"), "records");
}

// A folder named in another letter case is the same folder: the lock file
// lies in it, for a data file that exists or not yet.
TEST(FileLock, AFolderOfAnotherLetterCaseMeetsOnOneLock) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "DATA");
    testsupport::writeFile(dir / "DATA" / "TZ_SE.dat", "records");
    // new.dat does not exist, so there is no file to match and the folder DATA must be found from
    // Data by itself.
    for (const char* name : {"TZ_SE.dat", "new.dat"}) {
        SCOPED_TRACE(name);
        platform::FileLock first;
        ASSERT_TRUE(first.acquire((dir / "Data" / name).string()));
        platform::FileLock second;
        EXPECT_EQ(second.tryAcquire((dir / "DATA" / name).string(), std::chrono::milliseconds(0)),
                  platform::FileLock::Attempt::Busy);
        EXPECT_FALSE(lockIsFree((dir / "DATA" / ("." + std::string(name) + ".lock")).string()));
    }
    // Had the name been used as given, a second folder Data could have appeared here.
    EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"DATA"});
}

TEST(FileLock, ChildProcessWaitsForTheHolder) {
    testsupport::TempDir dir;
    const std::string data = (dir / "store.dat").string();
    const std::string mark = (dir / "written under the lock").string();
    platform::FileLock lock;
    ASSERT_TRUE(lock.acquire(data));
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs neither the remaining tests nor the destructor of
    // its copy of the temporary folder.
    if (child == 0) {
        // Holding the lock, the child must see what the parent did under it.
        platform::FileLock theirs;
        const bool after = theirs.acquire(data) && ::access(mark.c_str(), F_OK) == 0;
        const char done = after ? 'y' : 'n';
        [[maybe_unused]] auto n = ::write(toParent[1], &done, 1);
        ::_exit(0);
    }
    ::close(toParent[1]);
    // The mark is written before the release: a child let in too early would not find it and would
    // answer 'n'.
    testsupport::writeFile(mark, "parent");
    // The child inherited a descriptor of the locked file through fork, and a flock lock lasts
    // while any such copy is open. Closing the parent's copy would therefore not be enough;
    // release must unlock, or the child would wait on its own copy.
    lock.release();
    char answer = 0;
    // The parent has closed its write end, so a child that dies without an answer makes this read
    // return 0 instead of hanging.
    EXPECT_EQ(::read(toParent[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    ::close(toParent[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(FileLock, LongWaitIsNoticedOnceAndTheWaitGoesOn) {
    testsupport::TempDir dir;
    const std::string data = (dir / "store.dat").string();
    platform::FileLock free;
    int notices = 0;
    ASSERT_TRUE(free.acquire(data, [&] { ++notices; }));
    EXPECT_EQ(notices, 0) << "a free lock is taken at once";

    // Both are set by the second thread while this one reads them, hence the atomics.
    std::atomic<int> waiting{0};
    std::atomic<bool> held{false};
    std::thread second([&] {
        platform::FileLock theirs;
        held = theirs.acquire(data, [&] { ++waiting; });
    });
    // The time limit turns a notice that does not come into a failed check instead of an endless
    // loop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waiting == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(waiting, 1);
    // held becomes true when acquire returns, so false here shows that the notice did not end the
    // wait.
    EXPECT_FALSE(held) << "still waiting after the notice";
    free.release();
    second.join();
    EXPECT_TRUE(held);
    EXPECT_EQ(waiting, 1) << "noticed once";
}

TEST(FileLock, TakingItRemovesOnlyTheLeftoverTemporariesOfItsFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "TZ_SE.dat", "records");
    const pid_t ended = testsupport::endedProcessId();
    const std::string endedText = std::to_string(ended);
    const std::vector<std::string> leftovers = {
        testsupport::temporaryName("TZ_SE.dat", ended),
        ".TZ_SE.dat.tmp-" + platform::hostNameForFiles() + "-" + endedText + "-000000"};
    const std::vector<std::string> others = {
        ".TZ_SE.dat.tmp-Ab9xZ0",                    // no writer named
        ".TZ_SE.dat.tmp-abc12",                     // too short for mkostemp's part
        ".TZ_SE.dat.tmp-abc1234",                   // too long
        ".TZ_SE.dat.tmp-abc-12",                    // not letters and digits
        ".TZ_SE.dat.tmp-" + endedText + "-abc123",  // an older program's
        ".TZ_SE.dat.tmp-another-computer-" + endedText + "-abc123",  // not this computer's
        testsupport::temporaryName("TZ_HS.dat", ended),              // another file's
        testsupport::temporaryName("TZ_SE.dat.savfil", ended),
        "TZ_SE.dat.tmp-abc123",  // no dot file
        ".TZ_SE.dat.lock",
        "TZ_SE.dat",
    };
    for (const std::string& name : leftovers) testsupport::writeFile(dir / name, "leftover");
    // The data file is in the list because it must survive, but it is skipped here so that its
    // "records" are not overwritten.
    for (const std::string& name : others)
        if (name != "TZ_SE.dat") testsupport::writeFile(dir / name, "keep");
    platform::FileLock lock;
    ASSERT_TRUE(lock.acquire((dir / "tz_se.DAT").string()));
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testsupport::listFolder(dir.path()), expected);
    EXPECT_EQ(testsupport::readFile(dir / "TZ_SE.dat"), "records");

    // A name too long to be part of its temporaries' names whole shares
    // their stem with other files: an ended writer's temporary of any of
    // them goes, a running writer's stays.
    const std::string longName(240, 'n');
    std::string stem;
    {
        platform::AtomicFileWriter writer((dir / longName).string());
        ASSERT_TRUE(writer.open());
        const std::string name = std::filesystem::path(writer.temporaryPath()).filename();
        // The name ends in the process id, a dash and six characters, and the 7 covers the dash
        // and the six. For process 1234 the last 4 + 7 = 11 characters are cut, leaving a stem
        // that ends in a dash, ready for another id.
        stem = name.substr(0, name.size() - std::to_string(::getpid()).size() - 7);
    }
    // Lives until the end of the test, so that its id still names a running process when the sweep
    // below looks at it.
    const testsupport::RunningProcess running;
    const std::string left = stem + endedText + "-abc123";
    const std::string atWork = stem + std::to_string(running.id()) + "-abc123";
    testsupport::writeFile(dir / left, "left");
    testsupport::writeFile(dir / atWork, "perhaps another file's");
    ASSERT_TRUE(lock.acquire((dir / longName).string()));
    EXPECT_FALSE(std::filesystem::exists(dir / left));
    EXPECT_TRUE(std::filesystem::exists(dir / atWork));
}

TEST(FileLock, FailsWhenTheLockFileCannotBeMade) {
    testsupport::TempDir dir;
    platform::FileLock lock;
    // The folder "no" does not exist, so the lock file cannot be created in it; acquire has to
    // report this and not wait.
    EXPECT_FALSE(lock.acquire((dir / "no" / "store.dat").string()));
    EXPECT_FALSE(lock.held());
}

}  // namespace
