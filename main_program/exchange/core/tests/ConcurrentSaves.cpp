#include "ConcurrentSaves.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "ReceptionSite.h"
#include "SurveyRecords.h"
#include "testsupport/Files.h"

extern char** environ;

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPauseMs = 3;

}  // namespace

SecondProgram::~SecondProgram() {
    if (pid_ > 0) finish();
}

bool SecondProgram::start(const fs::path& root, long long firstNumber, int forms, int delayMs,
                          int pauseMs) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const std::vector<std::string> argv = {
        TZ_STORE_SAVER,        (root / "BIN").string(), std::to_string(firstNumber),
        std::to_string(forms), std::to_string(delayMs), std::to_string(pauseMs)};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // A program of its own: nothing of a lock the starter holds or hands down.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("TZ_STORE_LOCK_FD=")) environment.push_back(*e);
    environment.push_back(nullptr);
    const int err =
        posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (err != 0) {
        ::close(pipeEnds[0]);
        pid_ = -1;
        return false;
    }
    output_ = pipeEnds[0];
    ended_ = false;
    return true;
}

bool SecondProgram::endedOrWaitingForLock() {
    int status = 0;
    if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
    if (ended_) return true;
    // A process blocked on a lock is listed with "->" before its lock.
    std::ifstream locks("/proc/locks");
    const std::string me = " " + std::to_string(pid_) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(me) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> SecondProgram::finish() {
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(output_);
    int status = 0;
    if (!ended_) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    std::vector<std::string> stored;
    std::istringstream lines(said);
    for (std::string number, rtn; lines >> number >> rtn;)
        if (rtn == "0") stored.push_back(number);
    return stored;
}

void tallySaves(const std::vector<std::string>& saved, const fs::path& store, bool storeReplaced,
                SaveTally& tally) {
    std::set<std::string, std::less<>> present;
    const std::string bytes = fs::exists(store) ? testsupport::readFile(store) : "";
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
        present.emplace(
            rec::fieldAt(std::string_view(bytes).substr(at, end - at), rec::header::kNumberingNo));
        at = end + 2;
    }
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
    tallySaves(saved, storeFileOf(root), r.storeReplaced, tally);
}

}  // namespace ostrand::test
