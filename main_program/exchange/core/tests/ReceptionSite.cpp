/*
 * Puts the process into the state of a started program with one form kind chosen, and runs the
 * reception program as a child process. startProgramWith fills the shared program state, from
 * which storeFileOf later takes the store's name, so it has to come first. A run passes from the
 * hook of realReception through runAndWait to startProgram, which spawns the child, and the exit
 * code comes back the same way.
 */
#include "ReceptionSite.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>

#include "ostrand/CheckDriver.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/SubmissionWithdrawal.h"

extern char** environ;

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

// The equals sign is part of the prefix, so a variable whose name merely begins the same way stays
// in the environment.
const std::string kFaultVariable = "TZSYS_FAULT=";

struct KindKeys {
    const char* data;
    const char* date;
    const char* log;
};
constexpr KindKeys kKinds[] = {
    {"CYOSA_DATA_HS", "VAL_NOHIN_DATE_INSUR", "DATA_READ_HS_LOG"},
    {"CYOSA_DATA_SE", "VAL_NOHIN_DATE_HOSHLD", "DATA_READ_SE_LOG"},
    {"CYOSA_DATA_KI", "VAL_NOHIN_DATE_ASSOC", "DATA_READ_KI_LOG"},
};

}  // namespace

std::string ConfiguredScreen::shownPrefecture() const {
    return state().Settings["VAL_TODOUFUKEN_NO"];
}

std::string ConfiguredScreen::shownInsurerNo() const { return state().Settings["VAL_HOKENSYA_NO"]; }

bool startProgramWith(const fs::path& root, int kind) {
    // What an earlier start left in this process is cleared before start-up fills the state again,
    // so one test can start several kinds in turn.
    resetState();
    resetCheckSession();
    forgetStoredHouseholds();
    if (tz_Startup((root / "BIN").string()) != StartupOutcome::Ready) return false;
    ProgramState& s = state();
    // Kind 2 takes kKinds[1], the SE row; nothing checks the range, so the caller must pass 1 to
    // 3.
    const KindKeys& k = kKinds[kind - 1];
    s.CurrentChosahyoKbn = std::to_string(kind);
    s.CurrentDataFile = s.Settings[k.data];
    s.CurrentNohinDate = s.Settings[k.date];
    s.CurrentReadLog = s.Settings[k.log];
    s.CurrentNohinFile = submissionFilePath(s.CurrentChosahyoKbn);
    msgbox::clearJournal();
    return true;
}

pid_t startProgram(const std::vector<std::string>& argv, const fs::path& workingFolder,
                   const std::optional<std::string>& fault) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> environment;
    // An absent fault copies every variable; an empty one drops TZSYS_FAULT and sets none;
    // "open:1:kill" replaces the inherited value.
    for (char** e = environ; *e != nullptr; ++e)
        if (!fault || !std::string_view(*e).starts_with(kFaultVariable)) environment.push_back(*e);
    std::string faultSetting = kFaultVariable + fault.value_or("");
    if (fault && !fault->empty()) environment.push_back(faultSetting.data());
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child only; this process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int err =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

int runAndWait(const std::vector<std::string>& argv, const fs::path& workingFolder,
               const std::optional<std::string>& fault) {
    const pid_t pid = startProgram(argv, workingFolder, fault);
    if (pid < 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::vector<std::string> receptionCommand(const fs::path& root, const std::string& kind,
                                          const std::string& input) {
    return {(root / "BIN" / "Tz_Data_Read_HF").string(), "1", kind, input};
}

DataAcceptHooks realReception(const fs::path& root, int* runs,
                              const std::optional<std::string>& fault) {
    DataAcceptHooks hooks;
    // The root and fault are copied into the hook, but the counter is held by pointer and must
    // outlive it.
    hooks.runProgram = [root, runs, fault](const std::string& kind, const std::string& input,
                                           int32_t& exit) {
        if (runs != nullptr) ++*runs;
        exit = runAndWait(receptionCommand(root, kind, input), root / "BIN", fault);
        // Exit codes 0 and 1 both count as a run; 128 after a signal and -1 for a failed start do
        // not.
        return exit == 0 || exit == 1;
    };
    hooks.showLog = [] { return true; };
    return hooks;
}

fs::path storeFileOf(const fs::path& root) { return root / "DATA" / state().CurrentDataFile; }

}  // namespace ostrand::test
