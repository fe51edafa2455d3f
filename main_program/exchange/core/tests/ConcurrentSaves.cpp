/*
 * Lets a second process save forms into a store while this one receives into it or makes a
 * submission from it, then counts what became of the saves. A round writes the store, starts the
 * saver, does its own run, calls finish, and only then reads the store, because an earlier look
 * could miss saves still to come. The saver reports through a pipe, which finish reads to its end.
 * The tallies are added to, not reset, so one tally can gather many rounds.
 */
#include "ConcurrentSaves.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "ReceptionSite.h"
#include "SurveyRecords.h"
#include "entry/FormRecord.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionRun.h"
#include "testsupport/Files.h"
#include "testsupport/SyntheticForms.h"

extern char** environ;

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPauseMs = 3;
// The "=" is part of each prefix, so that a longer variable name with the same beginning is not
// dropped as well.
constexpr std::string_view kLockHandover = "TZ_STORE_LOCK_FD=";
constexpr std::string_view kHostName = "TZSYS_HOST_NAME=";
constexpr char kOtherComputer[] = "KELNA-PC2";

// Starts `argv` (found on PATH when it names no folder) with its output
// into `output` when given, the descriptors beyond the standard ones
// closed, and `environment`; -1 when it did not start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int output) {
    // The pointers lead into the strings of `argv` and `environment`, which therefore have to live
    // until the spawn call returns.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplication has to come before the closing, which takes `output` itself away when it is
    // 3 or higher. Closing the rest also matters for locks: an inherited flock descriptor would
    // share the starter's lock.
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

// This process's environment but for the variables that begin as `dropped`.
std::vector<std::string> environmentWithout(std::initializer_list<std::string_view> dropped) {
    std::vector<std::string> kept;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view variable(*e);
        bool drop = false;
        for (std::string_view d : dropped) drop |= variable.starts_with(d);
        if (!drop) kept.emplace_back(variable);
    }
    return kept;
}

}  // namespace

bool ownPidNamespaceWorks() {
    // Being static, the trial runs once per process and its line is printed once; later calls
    // return the stored answer.
    static const bool works = [] {
        const pid_t pid = spawn({"unshare", "--pid", "--fork", "true"}, environmentWithout({}), -1);
        int status = 0;
        // A failed start, an end by signal and an exit code other than 0 all count as not working.
        const bool ran = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                         WEXITSTATUS(status) == 0;
        std::fprintf(stderr, "the other computer's program runs %s\n",
                     ran ? "in a process-id namespace of its own (unshare --pid --fork)"
                         : "without a process-id namespace of its own (unshare failed here)");
        return ran;
    }();
    return works;
}

SecondProgram::~SecondProgram() {
    // finish sets pid_ to -1, so a program already finished is not waited for again. The saver is
    // not killed: the destructor blocks until it ends by itself.
    if (pid_ > 0) finish();
}

bool SecondProgram::start(const fs::path& root, long long firstNumber, int forms, int delayMs,
                          int pauseMs, Site site) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    // Where no namespace can be made, the other computer is told apart by its host name alone.
    namespaced_ = site == Site::OtherComputer && ownPidNamespaceWorks();
    std::vector<std::string> argv;
    // With --fork the started process is unshare and the saver is its child, which is why saver()
    // has to look it up.
    if (namespaced_) argv = {"unshare", "--pid", "--fork"};
    argv.insert(argv.end(),
                {TZ_STORE_SAVER, (root / "BIN").string(), std::to_string(firstNumber),
                 std::to_string(forms), std::to_string(delayMs), std::to_string(pauseMs)});
    // A program of its own: nothing of a lock the starter holds or hands down.
    std::vector<std::string> environment = environmentWithout({kLockHandover, kHostName});
    if (site == Site::OtherComputer) environment.push_back(std::string(kHostName) + kOtherComputer);
    // The write end must be closed here once the child has it: finish reads until end of file,
    // which does not come while this process still holds that end open.
    pid_ = spawn(argv, environment, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (pid_ < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    output_ = pipeEnds[0];
    ended_ = false;
    return true;
}

pid_t SecondProgram::saver() {
    if (!namespaced_) return pid_;
    // The kernel lists the child here under the id it has outside its own namespace, the one to
    // look for in /proc/locks.
    std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) +
                           "/children");
    pid_t child = -1;
    return children >> child ? child : -1;
}

bool SecondProgram::endedOrWaitingForLock() {
    int status = 0;
    // A successful waitpid reaps the process and cannot be repeated, so ended_ remembers it for
    // later calls and for finish.
    if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
    if (ended_) return true;
    const pid_t waiting = saver();
    if (waiting < 0) return false;
    // A process blocked on a lock is listed with "->" before its lock.
    std::ifstream locks("/proc/locks");
    // The blanks on both sides make the id match as a whole: " 123 " is not found in a line about
    // process 1234.
    const std::string me = " " + std::to_string(waiting) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(me) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> SecondProgram::finish() {
    std::string said;
    char buffer[4096];
    // Reading comes before waiting: a saver that had filled the pipe would block in its write and
    // never end if it were waited for first.
    for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(output_);
    int status = 0;
    if (!ended_) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    std::vector<std::string> stored;
    std::istringstream lines(said);
    refusedSaves_ = 0;
    // The output is taken as pairs of number and return code: "7 0 8 -1" gives 7 as stored and one
    // refused save.
    for (std::string number, rtn; lines >> number >> rtn;)
        if (rtn == "0")
            stored.push_back(number);
        else
            ++refusedSaves_;
    return stored;
}

void tallySaves(const std::vector<std::string>& saved, const fs::path& store, bool storeReplaced,
                SaveTally& tally) {
    std::set<std::string, std::less<>> present;
    // A store that does not exist counts as empty, so every saved form is then missing.
    const std::string bytes = fs::exists(store) ? testsupport::readFile(store) : "";
    for (std::size_t at = 0; at < bytes.size();) {
        // A last line without CR LF runs to the end of the bytes; end + 2 then lies past the size
        // and ends the loop.
        const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
        present.emplace(
            rec::fieldAt(std::string_view(bytes).substr(at, end - at), rec::header::kNumberingNo));
        at = end + 2;
    }
    // With 1, 2, 3, 4 saved and only 3 in a replaced store, 1 and 2 count as replaced, 3 turns the
    // flag off and 4 counts as lost. Without a replacement 1 and 2 would be lost too.
    bool beforeReplacement = storeReplaced;
    for (const std::string& number : saved) {
        ++tally.saved;
        if (present.contains(number))
            beforeReplacement = false;
        else
            ++(beforeReplacement ? tally.replaced : tally.lost);
    }
}

std::string inputRefusedAtItsEnd(const std::string& records) {
    std::string input;
    // A three-line `records` gives 300 lines ahead of the refused one.
    for (int i = 0; i < 100; ++i) input += records;
    return input + "not a record\r\n";
}

void receiveBesideSaves(const fs::path& root, const fs::path& input, const std::string& oldStore,
                        long long firstNumber, int forms, int delayMs, SaveTally& tally) {
    testsupport::writeFile(storeFileOf(root), oldStore);
    SecondProgram second;
    second.start(root, firstNumber, forms, delayMs, kPauseMs);
    const AcceptResult r = runDataAccept(realReception(root), input.string());
    const std::vector<std::string> saved = second.finish();
    ++tally.runs;
    if (r.end == AcceptEnd::StoreInUse) ++tally.refused;
    // storeReplaced comes from the reception's own result; when it is false, each missing form
    // counts as lost.
    tallySaves(saved, storeFileOf(root), r.storeReplaced, tally);
}

std::string householdStore(int households) {
    testsupport::HouseholdLineFields fields;
    // Read from the settings of the started program, so the program has to be started before a
    // store is built.
    fields.insurerNo = state().Settings["VAL_HOKENSYA_NO"];
    std::string store;
    for (int i = 1; i <= households; ++i) {
        fields.numbering = testsupport::numbered(i);
        store += testsupport::householdLine(fields) + "\r\n";
    }
    return store;
}

void tallySubmissionSaves(const std::vector<std::string>& saved, const fs::path& store,
                          SubmissionTally& tally) {
    std::set<std::string, std::less<>> present;
    const std::string bytes = fs::exists(store) ? testsupport::readFile(store) : "";
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
        present.emplace(rec::fieldAt(std::string_view(bytes).substr(at, end - at),
                                     rec::line::kHouseholdExtraction));
        at = end + 2;
    }
    for (const std::string& number : saved) {
        ++tally.saved;
        // The numbering number without its first four characters is what is looked up: "12340007"
        // is sought as "0007". A number of fewer than four characters would make substr throw.
        if (!present.contains(number.substr(4))) ++tally.lost;
    }
}

void submitBesideSaves(const fs::path& root, const std::string& store, long long firstNumber,
                       int forms, int delayMs, Site site, SubmissionTally& tally) {
    testsupport::writeFile(storeFileOf(root), store);
    const fs::path target = root / "chosen" / "submission.txt";
    fs::create_directories(target.parent_path());
    // An existing target would bring up the overwrite question in runSubmissionFiles, and any
    // answer but Yes would end the run before it wrote anything.
    fs::remove(target);
    SecondProgram second;
    second.start(root, firstNumber, forms, delayMs, kPauseMs, site);
    // The store is the only file in the list, so the writer runs once, with mode 0, and its result
    // is copied to the target and then over that same store.
    const exchange::SubmissionEnd end =
        exchange::runSubmissionFiles(target.string(), {entry::currentStorePath()});
    const std::vector<std::string> saved = second.finish();
    ++tally.runs;
    // A run that was stopped, not written or not copied counts as failed; its saves are tallied
    // all the same.
    if (end != exchange::SubmissionEnd::Done) ++tally.failed;
    // Valid only after finish, which does the counting.
    tally.refusedSaves += second.refusedSaves();
    tallySubmissionSaves(saved, storeFileOf(root), tally);
}

}  // namespace ostrand::test
