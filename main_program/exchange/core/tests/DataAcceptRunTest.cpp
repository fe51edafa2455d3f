// Receptions end to end with the real reception program on the demo
// samples: the stored statuses are those of the program's own checks, the
// store is never lost, and a refused input leaves it byte for byte.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <set>

#include "AcceptInstall.h"
#include "SurveyRecords.h"
#include "entry/FormRecord.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/SettingsFileRefusal.h"
#include "testsupport/SpecialNodes.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

class DataAcceptRunTest : public AcceptInstall {
  protected:
    AcceptResult receive(const fs::path& input) {
        return runDataAccept(realProgram(), input.string());
    }
    bool backupLeft() const { return fs::exists(storeFile().string() + ".bak"); }
};

TEST_F(DataAcceptRunTest, EachKindStoresTheStatusesOfTheProgramsOwnChecks) {
    const struct {
        int kind;
        bool association;
        const char* group;
        const char* file;
    } samples[] = {{1, false, "municipality", "hs_findings.txt"},
                   {2, false, "municipality", "se_findings.txt"},
                   {3, true, "association", "ki_findings.txt"}};
    for (const auto& in : samples) {
        SCOPED_TRACE(in.file);
        if (in.association) becomeAssociation();
        startWith(in.kind);
        // An earlier store is replaced by the received forms.
        writeFile(storeFile(), "old\r\n");
        const AcceptResult r = receive(sample(in.group, in.file));
        ASSERT_EQ(r.end, AcceptEnd::Done);
        EXPECT_TRUE(r.storeReplaced);
        EXPECT_FALSE(backupLeft());

        const std::vector<std::string> lines = storeLines();
        ASSERT_FALSE(lines.empty());
        std::vector<std::string> stored;
        for (const std::string& line : lines)
            stored.emplace_back(rec::fieldAt(line, rec::header::kCheckStatus));
        EXPECT_EQ(stored, toolStatuses());
        if (in.kind == 2) {
            for (const std::string& line : lines)
                EXPECT_NE(rec::fieldAt(line, rec::inLine(rec::household::kD00)), "  ");
        }
        // The reception log is the program's own summary.
        EXPECT_TRUE(fs::exists(readLog()));
        EXPECT_TRUE(msgbox::journal().empty());
    }
}

TEST_F(DataAcceptRunTest, AnInputTheProgramRefusesLeavesTheStoreByteIdentical) {
    startWith(2);
    writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
    const std::string before = readFile(storeFile());
    const fs::path input = folder("IN_DATA") / "short.txt";
    writeFile(input, "not a record\r\n");

    const AcceptResult r = receive(input);
    EXPECT_EQ(r.end, AcceptEnd::ProgramFailed);
    EXPECT_FALSE(r.storeReplaced);
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_FALSE(backupLeft());
}

TEST_F(DataAcceptRunTest, AProgramThatDoesNotStartPutsTheStoreBackAndSaysSo) {
    startWith(1);
    writeFile(storeFile(), "kept\r\n");
    DataAcceptHooks hooks = realProgram();
    hooks.runProgram = [](const std::string&, const std::string&, int32_t& exit) {
        exit = 0;
        return false;
    };
    EXPECT_EQ(runDataAccept(hooks, "x").end, AcceptEnd::ProgramFailed);
    EXPECT_EQ(readFile(storeFile()), "kept\r\n");
    EXPECT_FALSE(backupLeft());
    ASSERT_EQ(msgbox::journal().size(), 1u);
}

TEST_F(DataAcceptRunTest, AReadOnlyLogStopsTheRunBeforeTheStoreIsTouched) {
    startWith(1);
    writeFile(storeFile(), "kept\r\n");
    writeFile(readLog(), "log\r\n");
    ::chmod(readLog().c_str(), 0444);
    EXPECT_EQ(receive(sample("municipality", "hs_clean.txt")).end, AcceptEnd::LogNotDeleted);
    EXPECT_EQ(programRuns, 0);
    EXPECT_EQ(readFile(storeFile()), "kept\r\n");
    EXPECT_EQ(readFile(readLog()), "log\r\n");
    EXPECT_FALSE(backupLeft());
}

// A read-only store, and one another program holds (a save or a reception
// of another installation under way): the user is told, nothing is done.
TEST_F(DataAcceptRunTest, AStoreThatCannotBeSetAsideIsNeitherMovedNorReceivedInto) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held by another program");
        startWith(1);
        writeFile(storeFile(), "kept\r\n");
        ::chmod(storeFile().c_str(), readOnly ? 0444 : 0644);
        platform::FileLock other;
        if (!readOnly) {
            ASSERT_TRUE(other.acquire(storeFile().string()));
        }
        EXPECT_EQ(receive(sample("municipality", "hs_clean.txt")).end,
                  readOnly ? AcceptEnd::StoreNotMovable : AcceptEnd::StoreInUse);
        EXPECT_EQ(programRuns, 0);
        EXPECT_EQ(readFile(storeFile()), "kept\r\n");
        EXPECT_FALSE(backupLeft());
        ASSERT_EQ(msgbox::journal().size(), 1u);
        EXPECT_NE(msgbox::journal()[0].text.find(entry::currentStorePath()), std::string::npos);
    }
}

// The submission is aside while the program runs, under the store's lock,
// whether the program then succeeds or fails; only a run that replaced the
// store leaves it withdrawn. One that leaves the store as it was (an input
// refused, a program that does not start) gives the file back byte for
// byte and the date back in memory and in the configuration file.
TEST_F(DataAcceptRunTest, TheSubmissionIsAsideWhileTheProgramRunsAndGoesOnlyWithTheOldStore) {
    writeFile(folder("IN_DATA") / "short.txt", "not a record\r\n");
    const struct {
        const char* name;
        fs::path input;
        bool starts;
        AcceptEnd end;
    } cases[] = {
        {"received", sample("municipality", "se_findings.txt"), true, AcceptEnd::Done},
        {"refused", folder("IN_DATA") / "short.txt", true, AcceptEnd::ProgramFailed},
        {"not started", sample("municipality", "se_findings.txt"), false, AcceptEnd::ProgramFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(2);
        writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
        giveSubmission("submitted\r\n");
        const std::string ini = readFile(folder("BIN") / "TZ_HF.ini");
        DataAcceptHooks hooks = realProgram();
        const auto run = hooks.runProgram;
        bool withdrawnFirst = false;
        hooks.runProgram = [&](const std::string& kind, const std::string& input, int32_t& exit) {
            platform::FileLock probe;
            withdrawnFirst = !fs::exists(submissionFile()) &&
                             recordedSubmissionDate() == noSubmissionDate() &&
                             probe.tryAcquire(storeFile().string(), std::chrono::milliseconds(0)) ==
                                 platform::FileLock::Attempt::Busy;
            exit = 0;
            return c.starts && run(kind, input, exit);
        };
        EXPECT_EQ(runDataAccept(hooks, c.input.string()).end, c.end);
        EXPECT_TRUE(withdrawnFirst);
        EXPECT_EQ(testsupport::hiddenFiles(folder("OUT_DATA")), std::vector<std::string>{});
        if (c.end == AcceptEnd::Done) {
            EXPECT_FALSE(fs::exists(submissionFile()));
            EXPECT_EQ(recordedSubmissionDate(), noSubmissionDate());
            EXPECT_EQ(state().CurrentNohinDate, noSubmissionDate());
        } else {
            EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
            EXPECT_EQ(readFile(folder("BIN") / "TZ_HF.ini"), ini);
            EXPECT_EQ(state().CurrentNohinDate, "2026/10/20");
            EXPECT_EQ(state().Settings[submissionDateKey("2")], "2026/10/20");
        }
        msgbox::clearJournal();
    }
}

// The configuration file does not take the withdrawal's "―": another
// program holds it and the user stops at its notice, it is read-only, or
// its write fails once the submission file is aside. Nothing is received:
// the program never runs, and the store, the submission file and its date
// stay as they were, and the user is told.
TEST_F(DataAcceptRunTest, AWithdrawalTheConfigurationFileDoesNotTakeReceivesNothing) {
    using Way = testsupport::SettingsFileRefusal::Way;
    for (const Way way : {Way::HeldByAnotherProgram, Way::ReadOnly, Way::WriteFails}) {
        SCOPED_TRACE(testsupport::nameOf(way));
        startWith(2);
        writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
        const std::string before = readFile(storeFile());
        giveSubmission("submitted\r\n");
        const fs::path ini = folder("BIN") / "TZ_HF.ini";
        const std::string iniBefore = readFile(ini);
        msgbox::clearJournal();
        std::optional<testsupport::SettingsFileRefusal> refusal;
        refusal.emplace(way, ini);
        if (way == Way::HeldByAnotherProgram) msgbox::scriptAnswers({msgbox::AnswerCancel});
        const AcceptResult r = receive(sample("municipality", "se_findings.txt"));
        refusal.reset();
        EXPECT_EQ(r.end, AcceptEnd::SubmissionKept);
        EXPECT_EQ(programRuns, 0);
        EXPECT_EQ(readFile(storeFile()), before);
        EXPECT_FALSE(backupLeft());
        ASSERT_TRUE(fs::exists(submissionFile()));
        EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
        EXPECT_EQ(testsupport::hiddenFiles(folder("OUT_DATA")), std::vector<std::string>{});
        EXPECT_EQ(readFile(ini), iniBefore);
        EXPECT_EQ(state().CurrentNohinDate, "2026/10/20");
        EXPECT_EQ(state().Settings[submissionDateKey("2")], "2026/10/20");
        // After a stop, the notice and then that nothing was updated.
        ASSERT_EQ(msgbox::journal().size(), way == Way::HeldByAnotherProgram ? 2u : 1u);
        const std::string& shown = msgbox::journal().back().text;
        if (way == Way::HeldByAnotherProgram) {
            EXPECT_EQ(msgbox::journal()[0].answer, msgbox::AnswerCancel);
            EXPECT_NE(shown.find(testsupport::sj(u8"何も更新せずに中止しました。")),
                      std::string::npos);
        } else {
            EXPECT_NE(shown.find("vn_WriteIni FILE = " + state().IniFilePath), std::string::npos)
                << shown;
        }
    }
}

// A submission file that cannot be deleted keeps its date; the user is told
// once, when the run has ended and the store is free again.
TEST_F(DataAcceptRunTest, ASubmissionThatCannotGoIsToldOnceAfterTheRun) {
    startWith(2);
    writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
    giveSubmission("submitted\r\n");
    ::chmod(submissionFile().c_str(), 0444);
    DataAcceptHooks hooks = realProgram();
    std::size_t shownBeforeTheLog = 0;
    hooks.showLog = [&] {
        shownBeforeTheLog = msgbox::journal().size();
        return true;
    };
    EXPECT_EQ(runDataAccept(hooks, sample("municipality", "se_findings.txt").string()).end,
              AcceptEnd::Done);
    EXPECT_EQ(shownBeforeTheLog, 0u);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_NE(msgbox::journal()[0].text.find(submissionFilePath("2")), std::string::npos);
    EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
    EXPECT_EQ(recordedSubmissionDate(), "2026/10/20");
}

// What a reception that ended midway left, as the program finds it at
// start-up or when a form kind is chosen.
TEST_F(DataAcceptRunTest, ALeftBackupIsPutBackAndAStoreBesideItIsKeptUnderItsOwnName) {
    ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
    const struct {
        const char* name;
        bool storeBeside;
        bool renameFails;
        bool recovered;
        const char* store;        // the store's bytes afterwards ("" none)
        const char* keptSuffix;   // the file kept beside it ("" none)
        const char* shownNaming;  // the one message names it ("" no message)
    } cases[] = {
        {"backup alone", false, false, true, "backup\r\n", "", ""},
        {"backup and store", true, false, true, "backup\r\n", ".interrupted-20240102030405",
         ".interrupted-20240102030405"},
        {"backup that cannot be renamed", false, true, false, "", "", ".bak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(1);
        fs::remove(storeFile());
        const std::string backup = storeFile().string() + ".bak";
        writeFile(backup, "backup\r\n");
        if (c.storeBeside) writeFile(storeFile(), "unfinished\r\n");
        if (c.renameFails) platform::fault::failNth(platform::fault::Op::Rename, 1);

        EXPECT_EQ(recoverStoreLeftovers(entry::currentStorePath()), c.recovered);
        platform::fault::reset();
        EXPECT_EQ(fs::exists(storeFile()) ? readFile(storeFile()) : "", c.store);
        EXPECT_EQ(fs::exists(backup), !c.recovered);
        if (*c.keptSuffix != '\0') {
            EXPECT_EQ(readFile(storeFile().string() + c.keptSuffix), "unfinished\r\n");
        }
        if (*c.shownNaming == '\0') {
            EXPECT_TRUE(msgbox::journal().empty());
        } else {
            ASSERT_EQ(msgbox::journal().size(), 1u);
            EXPECT_NE(msgbox::journal()[0].text.find(entry::currentStorePath() + c.shownNaming),
                      std::string::npos);
        }
        // Told once: what was put back is not found again.
        msgbox::clearJournal();
        recoverStoreLeftovers(entry::currentStorePath());
        if (c.recovered) {
            EXPECT_TRUE(msgbox::journal().empty());
        }
    }
    ::unsetenv("TZSYS_FIXED_TIME");
}

// A copy of the store's name in another letter case beside it (copied in
// from another system) is another file: from the set-aside to the put back
// the store keeps its own name, lock and backup. A run that fails gives it
// back byte for byte, one that succeeds leaves the received forms under its
// name, and receiving again stores no form twice; the copy stays as it was.
TEST_F(DataAcceptRunTest, AStoreBesideACopyOfItsNameInAnotherLetterCaseKeepsItsName) {
    startWith(2);
    const fs::path data = folder("DATA");
    std::string lower = storeFile().filename().string();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lower, storeFile().filename().string());
    const std::string stored = readFile(sample("municipality", "se_clean.txt"));
    const std::string copied = stored.substr(0, stored.find("\r\n") + 2);
    writeFile(storeFile(), stored);
    writeFile(data / lower, copied);
    const auto bytesOf = [](const fs::path& file) {
        return fs::exists(file) ? readFile(file) : "(none)";
    };
    const auto expectOnlyTheStoreAndTheCopy = [&] {
        EXPECT_EQ(bytesOf(data / lower), copied);
        EXPECT_FALSE(fs::exists(data / ("." + lower + ".lock"))) << "the copy's lock was taken";
        for (const std::string& name : testsupport::listFolder(data)) {
            EXPECT_EQ(name.find(".interrupted-"), std::string::npos) << name;
            EXPECT_FALSE(name.ends_with(".bak")) << name;
        }
    };

    writeFile(folder("IN_DATA") / "short.txt", "not a record\r\n");
    const struct {
        const char* name;
        fs::path input;
        std::optional<std::string> fault;  // the reception program's
    } failures[] = {
        {"input refused", folder("IN_DATA") / "short.txt", std::nullopt},
        {"store not written", sample("municipality", "se_findings.txt"), "rename:1"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const DataAcceptHooks failing = realReception(data.parent_path(), nullptr, f.fault);
        EXPECT_EQ(runDataAccept(failing, f.input.string()).end, AcceptEnd::ProgramFailed);
        EXPECT_TRUE(bytesOf(storeFile()) == stored) << "the store is not back under its name";
        expectOnlyTheStoreAndTheCopy();
    }

    const fs::path input = sample("municipality", "se_findings.txt");
    std::size_t forms = 0;
    for (const char* round : {"received", "received again"}) {
        SCOPED_TRACE(round);
        ASSERT_EQ(receive(input).end, AcceptEnd::Done);
        ASSERT_TRUE(fs::exists(storeFile())) << "the store is not under its name";
        std::set<std::string> numbers;
        for (const std::string& line : storeLines())
            numbers.emplace(rec::fieldAt(line, rec::header::kNumberingNo));
        EXPECT_EQ(numbers.size(), storeLines().size()) << "a form stored twice";
        if (forms == 0) forms = storeLines().size();
        EXPECT_EQ(storeLines().size(), forms);
        expectOnlyTheStoreAndTheCopy();
    }
    const std::string received = readFile(input);
    EXPECT_EQ(forms, static_cast<std::size_t>(std::count(received.begin(), received.end(), '\n')));
}

// A node of another kind where the store's backup goes (a fifo, a socket,
// a folder, a device) can never come back as the store: the reception does
// not start, the store stays in place as it was, and the one message names
// the node. Once it is removed as told, the reception works on the store.
TEST_F(DataAcceptRunTest, ABackupThatIsNoRegularFileLeavesTheStoreInPlace) {
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        SCOPED_TRACE(testsupport::nameOf(kind));
        startWith(2);
        const std::string stored = readFile(sample("municipality", "se_clean.txt"));
        writeFile(storeFile(), stored);
        const std::string backupName = storeFile().filename().string() + ".bak";
        std::string nodeState;
        {
            const testsupport::NodeBehindName node(folder("DATA"), backupName, kind,
                                                   testsupport::Reach::Directly);
            nodeState = node.state();
            const int runsBefore = programRuns;
            EXPECT_EQ(receive(sample("municipality", "se_findings.txt")).end,
                      AcceptEnd::StoreNotMovable);
            EXPECT_EQ(programRuns, runsBefore);
            EXPECT_TRUE(readFile(storeFile()) == stored) << "the store is not in place";
            EXPECT_EQ(node.state(), nodeState);
            for (const std::string& name : testsupport::listFolder(folder("DATA")))
                EXPECT_EQ(name.find(".interrupted-"), std::string::npos) << name;
            ASSERT_EQ(msgbox::journal().size(), 1u);
            EXPECT_NE(msgbox::journal()[0].text.find(entry::currentStorePath() + ".bak"),
                      std::string::npos);
            fs::remove(node.name());
        }
        msgbox::clearJournal();
        EXPECT_EQ(receive(sample("municipality", "se_findings.txt")).end, AcceptEnd::Done);
        EXPECT_FALSE(backupLeft());
    }
}

}  // namespace
}  // namespace ostrand::test
