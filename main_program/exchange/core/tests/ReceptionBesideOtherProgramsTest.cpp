// The reception screen's run beside other programs on one data folder: a
// second program's saves wait while the run has the store aside and are
// never lost, and a run killed at any file step leaves every other program
// the old store or the new one, no submission older than the store, and
// nothing a person has to rename.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "AcceptInstall.h"
#include "ConcurrentSaves.h"
#include "SurveyRecords.h"
#include "entry/FormRecord.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/FileLock.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/SubmissionLeft.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

class ReceptionBesideOtherPrograms : public HouseholdAcceptAtFixedTime {
  protected:
    void SetUp() override {
        HouseholdAcceptAtFixedTime::SetUp();
        if (IsSkipped()) return;
        oldStore_ = readFile(sample("municipality", "se_clean.txt"));
        input_ = sample("municipality", "se_findings.txt");
        refused_ = folder("IN_DATA") / "refused.txt";
        writeFile(refused_, inputRefusedAtItsEnd(oldStore_));
    }

    // A submission date or file stands only beside the store it was made
    // from: `store` is the one that other programs find after the run.
    void expectNoSubmissionOlderThan(const std::string& store) const {
        if (store == oldStore_) return;
        EXPECT_FALSE(fs::exists(submissionFile())) << "a submission file of the old store";
        EXPECT_EQ(recordedSubmissionDate(), noSubmissionDate())
            << "a submission date of the old store";
    }

    // The store's bytes after a run of the same work that nothing stopped.
    std::string receivedStore() {
        writeFile(storeFile(), oldStore_);
        EXPECT_EQ(runDataAccept(realProgram(), input_.string()).end, AcceptEnd::Done);
        return readFile(storeFile());
    }

    enum class Killed { Screen, Program };

    struct RunEnd {
        bool killed = true;                // the seam killed the screen or its program
        bool through = false;              // the run went through
        bool toldKept = false;             // the screen said it kept an interrupted store
        testsupport::SubmissionLeft laid;  // the submission before the run
    };

    // The run on the old store and `input` in a process of its own, with
    // the screen's steps or the reception program's killed at `point`.
    // Returns once every process of the run has ended.
    RunEnd runKilledAt(Killed who, const std::string& point, const fs::path& input) {
        writeFile(storeFile(), oldStore_);
        giveSubmission(oldStore_);
        RunEnd end{.laid = submissionLeft()};
        const pid_t pid = ::fork();
        if (pid == 0) {
            msgbox::clearJournal();
            if (who == Killed::Screen) ::setenv("TZSYS_FAULT", point.c_str(), 1);
            DataAcceptHooks hooks =
                realReception(folder(""), nullptr, who == Killed::Screen ? "" : point);
            bool programKilled = false;
            const auto run = hooks.runProgram;
            hooks.runProgram = [&](const std::string& kind, const std::string& in, int32_t& exit) {
                const bool ran = run(kind, in, exit);
                programKilled = exit == 128;
                return ran;
            };
            const bool through = runDataAccept(hooks, input.string()).end == AcceptEnd::Done;
            ::_exit((through ? 0 : 1) | (toldOfKeptStore() ? 2 : 0) | (programKilled ? 4 : 0));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A reception program whose screen was killed ends on its own.
        platform::FileLock free;
        EXPECT_TRUE(free.acquire(storeFile().string()));
        if (!WIFEXITED(status)) return end;
        end.killed = (WEXITSTATUS(status) & 4) != 0;
        end.through = (WEXITSTATUS(status) & 1) == 0;
        end.toldKept = (WEXITSTATUS(status) & 2) != 0;
        return end;
    }

    static bool toldOfKeptStore() {
        for (const msgbox::Box& shown : msgbox::journal())
            if (shown.text.find(".interrupted-") != std::string::npos) return true;
        return false;
    }

    // Kills `who` at each file step in turn of a run on `input` (n = 1, 2,
    // ... of each kind of step, until the run ends unkilled), then hands
    // the run's end to `after`, the unkilled end too.
    void forEachKillPoint(Killed who, const fs::path& input,
                          const std::function<void(const RunEnd&)>& after) {
        for (const char* op : {"open", "write", "fsync", "rename", "link"}) {
            for (int n = 1; n <= 200; ++n) {
                const std::string point = std::string(op) + ":" + std::to_string(n) + ":kill";
                SCOPED_TRACE(point);
                const RunEnd end = runKilledAt(who, point, input);
                after(end);
                if (!end.killed) break;
            }
        }
    }

    testsupport::SubmissionLeft submissionLeft() const {
        return testsupport::SubmissionLeft::at(folder("BIN") / "TZ_HF.ini",
                                               submissionDateKey(state().CurrentChosahyoKbn),
                                               submissionFile());
    }

    // Files of the data folder named after the store, but for the store and
    // its lock file.
    std::vector<std::string> leftInData() const {
        std::vector<std::string> left;
        const std::string store = storeFile().filename().string();
        for (const std::string& name : testsupport::listFolder(folder("DATA")))
            if (name != store && name != "." + store + ".lock" &&
                name.find(store) != std::string::npos)
                left.push_back(name);
        return left;
    }
    void removeKeptStores() const {
        for (const std::string& name : leftInData())
            if (name.find(".interrupted-") != std::string::npos) fs::remove(folder("DATA") / name);
    }

    std::string oldStore_;
    fs::path input_;
    fs::path refused_;
};

TEST_F(ReceptionBesideOtherPrograms, ASaveWhileTheStoreIsAsideOutlivesAFailedReception) {
    SecondProgram second;
    DataAcceptHooks hooks = realProgram();
    const auto run = hooks.runProgram;
    hooks.runProgram = [&](const std::string& kind, const std::string& input, int32_t& exit) {
        // The store is aside now: the second program saves, or waits to.
        EXPECT_TRUE(second.start(folder(""), 9'000'000'001, 1, 0, 0));
        // A guard against a hang only: the program waits or ends at once.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!second.endedOrWaitingForLock()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the second program neither saved nor waited for the lock";
                break;
            }
            ::usleep(1000);
        }
        return run(kind, input, exit);
    };
    writeFile(storeFile(), oldStore_);
    EXPECT_EQ(runDataAccept(hooks, refused_.string()).end, AcceptEnd::ProgramFailed);

    const std::vector<std::string> saved = second.finish();
    EXPECT_EQ(saved, std::vector<std::string>{"9000000001"});
    SaveTally tally;
    tallySaves(saved, storeFile(), false, tally);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_TRUE(readFile(storeFile()).starts_with(oldStore_)) << "the old forms are all there";
    EXPECT_EQ(leftInData(), std::vector<std::string>{});
}

// Rounds of a reception, failing and succeeding in turn, beside a second
// program saving forms from various instants on; the benchmark runs the
// same rounds many more times.
TEST_F(ReceptionBesideOtherPrograms, NoFormASecondProgramSavedIsLost) {
    SaveTally tally;
    for (int round = 0; round < 6; ++round) {
        const fs::path& input = round % 2 == 0 ? refused_ : input_;
        receiveBesideSaves(folder(""), input, oldStore_, 9'000'000'000 + round * 100, 40, round * 7,
                           tally);
    }
    EXPECT_EQ(tally.lost, 0);
    EXPECT_GT(tally.saved, 0);
    EXPECT_EQ(leftInData(), std::vector<std::string>{});
}

// After the kill a second program saves a form: it lands after the old
// forms, or after the received ones when the run had finished its work.
TEST_F(ReceptionBesideOtherPrograms, AKilledRunLeavesEveryOtherProgramTheOldStoreOrTheNew) {
    const std::string received = receivedStore();
    for (const Killed who : {Killed::Screen, Killed::Program}) {
        forEachKillPoint(who, input_, [&](const RunEnd&) {
            SecondProgram second;
            ASSERT_TRUE(second.start(folder(""), 9'000'000'001, 1, 0, 0));
            ASSERT_EQ(second.finish(), std::vector<std::string>{"9000000001"});
            const std::string store = readFile(storeFile());
            const std::size_t lastLine = store.rfind("\r\n", store.size() - 3) + 2;
            const std::string before = store.substr(0, lastLine);
            EXPECT_TRUE(before == oldStore_ || before == received);
            expectNoSubmissionOlderThan(before);
            for (const std::string& name : leftInData())
                EXPECT_TRUE(name.find(".interrupted-") != std::string::npos && before == oldStore_)
                    << name;
            removeKeptStores();
        });
    }
}

// The screen killed while its reception program runs: the program keeps
// the lock it took over to its end, so a second program's save waits for
// it, then puts the old store back and keeps the program's output beside.
TEST_F(ReceptionBesideOtherPrograms, AScreenKilledWhileItsProgramRunsLeavesItTheLock) {
    writeFile(storeFile(), oldStore_);
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataAcceptHooks hooks = realProgram();
        hooks.runProgram = [&](const std::string& kind, const std::string& input, int32_t&) {
            startProgram(receptionCommand(folder(""), kind, input), folder("BIN"));
            ::kill(::getpid(), SIGKILL);
            return false;
        };
        runDataAccept(hooks, input_.string());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SecondProgram second;
    ASSERT_TRUE(second.start(folder(""), 9'000'000'001, 1, 0, 0));
    ASSERT_EQ(second.finish(), std::vector<std::string>{"9000000001"});
    const std::string store = readFile(storeFile());
    EXPECT_TRUE(store.starts_with(oldStore_));
    EXPECT_EQ(store.size() - oldStore_.size(), 2 + rec::formKind(2)->lineSize);
    EXPECT_EQ(leftInData(), std::vector<std::string>{storeFile().filename().string() +
                                                     ".interrupted-20240102030405"});
}

// After the kill the program is started or a form kind chosen: the store is
// the old or the new one, an interrupted reception's output is kept beside
// the old store with the user told once, and the same work goes through.
TEST_F(ReceptionBesideOtherPrograms, AKilledRunIsPutRightWhenAFormKindIsChosen) {
    const std::string received = receivedStore();
    for (const Killed who : {Killed::Screen, Killed::Program}) {
        forEachKillPoint(who, input_, [&](const RunEnd& end) {
            msgbox::clearJournal();
            EXPECT_TRUE(recoverStoreLeftovers(entry::currentStorePath()));
            const std::string store = readFile(storeFile());
            EXPECT_TRUE(store == oldStore_ || store == received);
            expectNoSubmissionOlderThan(store);
            std::vector<std::string> kept;
            for (const std::string& name : leftInData())
                if (name.find(".interrupted-") != std::string::npos) kept.push_back(name);
            ASSERT_LE(kept.size(), 1u);
            const std::size_t told = msgbox::journal().size() + (end.toldKept ? 1 : 0);
            EXPECT_EQ(told, kept.size()) << "told once of a kept store";
            if (!kept.empty()) {
                EXPECT_EQ(store, oldStore_);
            }
            if (!msgbox::journal().empty()) {
                EXPECT_NE(msgbox::journal()[0].text.find(kept.at(0)), std::string::npos);
            }
            EXPECT_EQ(runDataAccept(realProgram(), input_.string()).end, AcceptEnd::Done);
            EXPECT_EQ(readFile(storeFile()), received);
            removeKeptStores();
            EXPECT_EQ(leftInData(), std::vector<std::string>{});
        });
    }
}

// A refused reception killed at each file step of the screen or of its
// program: the store is the old one, the submission is as it was, back,
// withdrawn, or aside with its date kept (cut short between the two), and
// the next refused run of the same work settles it with nothing left aside
// and never a date without its file.
TEST_F(ReceptionBesideOtherPrograms, ARefusedRunKilledAnywhereKeepsTheOldStoreAndItsSubmission) {
    for (const Killed who : {Killed::Screen, Killed::Program}) {
        SCOPED_TRACE(who == Killed::Screen ? "screen killed" : "program killed");
        std::map<std::string, int> left;
        std::map<std::string, int> settledAs;
        forEachKillPoint(who, refused_, [&](const RunEnd& end) {
            const testsupport::SubmissionLeft now = submissionLeft();
            const std::string what = now.comparedWith(end.laid, noSubmissionDate());
            if (!end.killed) {
                EXPECT_EQ(what, "put back") << "the refused run gives the submission back";
                return;
            }
            ++left[what];
            EXPECT_NE(what, "unknown");
            msgbox::clearJournal();
            EXPECT_TRUE(recoverStoreLeftovers(entry::currentStorePath()));
            EXPECT_EQ(readFile(storeFile()), oldStore_);
            // The next run, in a program started afresh, settles it.
            ProgramState& s = state();
            s.CurrentNohinDate = now.date;
            s.Settings.set(submissionDateKey(s.CurrentChosahyoKbn), now.date);
            EXPECT_EQ(runDataAccept(realProgram(), refused_.string()).end,
                      AcceptEnd::ProgramFailed);
            EXPECT_EQ(readFile(storeFile()), oldStore_);
            EXPECT_EQ(testsupport::hiddenFiles(folder("OUT_DATA")), std::vector<std::string>{});
            const testsupport::SubmissionLeft after = submissionLeft();
            // One cut short aside with its date kept is back beside its
            // date, as the run laid it.
            const std::string settled =
                after.comparedWith(what == "aside, date kept" ? end.laid : now, noSubmissionDate());
            ++settledAs[what + ", then " + settled];
            EXPECT_TRUE(settled == "untouched" || settled == "put back") << settled;
            EXPECT_TRUE(after.atItsPath || after.date == noSubmissionDate())
                << "a date without its file";
            removeKeptStores();
            EXPECT_EQ(leftInData(), std::vector<std::string>{});
        });
        std::printf("[  figures ] refused reception, %s killed: %s\n",
                    who == Killed::Screen ? "screen" : "program",
                    testsupport::killTallyText(left).c_str());
        std::printf("[  figures ] the same refused run after each: %s\n",
                    testsupport::killTallyText(settledAs).c_str());
    }
}

}  // namespace
}  // namespace ostrand::test
