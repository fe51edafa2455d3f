// The submission run beside other programs on one data folder: a form a
// second program stores while the run is between its read of the store and
// its copy over it waits for the copy and is never lost, on this computer
// or from another one sharing the folder.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "AcceptInstall.h"
#include "ConcurrentSaves.h"
#include "entry/FormRecord.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionRun.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using exchange::SubmissionEnd;
using testsupport::writeFile;

// A guard against hangs only: every wait ends long before.
constexpr std::chrono::seconds kDeadline{60};

// Waits for a file to be renamed into a folder.
class RenameWatch {
  public:
    explicit RenameWatch(const fs::path& folder)
        : fd_(::inotify_init1(IN_CLOEXEC)),
          watch_(::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO)) {}
    ~RenameWatch() { ::close(fd_); }
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;

    bool ready() const { return fd_ >= 0 && watch_ >= 0; }

    // True once `name` was renamed into the folder; false at the deadline.
    bool waitFor(const std::string& name) const {
        const auto giveUp = std::chrono::steady_clock::now() + kDeadline;
        alignas(inotify_event) char buffer[4096];
        while (std::chrono::steady_clock::now() < giveUp) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

  private:
    int fd_;
    int watch_;
};

ino_t inodeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SubmissionBesideOtherPrograms : public HouseholdAcceptAtFixedTime {
  protected:
    void SetUp() override {
        HouseholdAcceptAtFixedTime::SetUp();
        if (IsSkipped()) return;
        store_ = householdStore(1000);
        target_ = folder("chosen") / "submission.txt";
        fs::create_directories(target_.parent_path());
        submission_ = platform::nativePath(state().CurrentNohinFile).value();
    }

    SubmissionEnd submit() const {
        return exchange::runSubmissionFiles(target_.string(), {entry::currentStorePath()});
    }

    std::string store_;
    fs::path target_;
    fs::path submission_;
};

// The run in a process of its own, stopped as soon as its submission file
// is in OUT_DATA: it has read the store, and has not yet copied over it
// while the store is still the file it read. A second program then stores
// a form, or waits to, and the run goes on.
TEST_F(SubmissionBesideOtherPrograms, AFormStoredBetweenTheReadAndTheCopyOverTheStoreIsKept) {
    int caught = 0;
    for (int attempt = 0; attempt < 20 && caught < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        writeFile(storeFile(), store_);
        fs::remove(target_);
        fs::remove(submission_);
        const ino_t read = inodeOf(storeFile());
        const RenameWatch watch(submission_.parent_path());
        ASSERT_TRUE(watch.ready());
        const pid_t run = ::fork();
        if (run == 0) ::_exit(submit() == SubmissionEnd::Done ? 0 : 1);
        ASSERT_TRUE(watch.waitFor(submission_.filename().string()));
        ::kill(run, SIGSTOP);
        int status = 0;
        ::waitpid(run, &status, WUNTRACED);
        const bool between = WIFSTOPPED(status) && inodeOf(storeFile()) == read;
        SecondProgram second;
        if (between) {
            ++caught;
            ASSERT_TRUE(second.start(folder(""), 9'000'000'001 + attempt * 10, 1, 0, 0));
            const auto giveUp = std::chrono::steady_clock::now() + kDeadline;
            while (!second.endedOrWaitingForLock() && std::chrono::steady_clock::now() < giveUp)
                ::usleep(1000);
        }
        ::kill(run, SIGCONT);
        ::waitpid(run, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run went through";
        if (!between) continue;
        const std::vector<std::string> saved = second.finish();
        EXPECT_EQ(saved.size(), 1u);
        EXPECT_EQ(second.refusedSaves(), 0);
        SubmissionTally tally;
        tallySubmissionSaves(saved, storeFile(), tally);
        EXPECT_EQ(tally.lost, 0);
    }
    EXPECT_GT(caught, 0) << "no run was stopped between its read and its copy";
}

// Rounds of the submission run beside a second program saving forms from
// various instants on, of this computer and of another one; the benchmark
// runs the same rounds many more times.
TEST_F(SubmissionBesideOtherPrograms, NoFormASecondProgramSavedIsLostOrRefusedAndNoRunFails) {
    for (const Site site : {Site::ThisComputer, Site::OtherComputer}) {
        SCOPED_TRACE(site == Site::ThisComputer ? "this computer" : "another computer");
        SubmissionTally tally;
        for (int round = 0; round < 6; ++round)
            submitBesideSaves(folder(""), store_, 9'000'000'000 + round * 100, 30, round * 9, site,
                              tally);
        EXPECT_EQ(tally.lost, 0);
        EXPECT_EQ(tally.failed, 0);
        EXPECT_EQ(tally.refusedSaves, 0);
        EXPECT_GT(tally.saved, 0);
    }
}

}  // namespace
}  // namespace ostrand::test
