#include "AcceptInstall.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

#include "ostrand/CheckDriver.h"
#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"

extern char** environ;

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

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

int runAndWait(const std::vector<std::string>& argv, const fs::path& workingFolder) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

void AcceptInstall::SetUp() {
    cwd_ = fs::current_path();
    root_ = temp_ / "root";
    fs::copy(testsupport::demoRoot(), root_, fs::copy_options::recursive);
    msgbox::clearJournal();
    msgbox::setHeadless(true);
    setCheckHost(&screen_);
    // Start-up checks the versions of every deliverable, the window program
    // among them, which a build without the GUI does not lay out.
    if (!fs::exists(root_ / "BIN" / "Ostrand")) GTEST_SKIP() << "no window program laid out";
}

void AcceptInstall::TearDown() {
    setCheckHost(nullptr);
    msgbox::clearJournal();
    fs::current_path(cwd_);
}

void AcceptInstall::becomeAssociation() {
    const std::string ini = (root_ / "BIN" / "TZ_HF.ini").string();
    const std::vector<std::pair<const char*, std::u8string>> values = {
        {"VAL_HOKENSYA_NO", u8"301"}, {"VAL_HOKENSYA_NAME", u8"東京都医師国民健康保険組合"},
        {"VAL_HOKENSYA_KBN", u8"05"}, {"VAL_HIHOKENSYA_KIBO", u8"3"},
        {"VAL_HOSHLD_TAISYO", u8"1"}, {"VAL_ASSOC_TAISYO", u8"2"}};
    for (const auto& [key, value] : values)
        ASSERT_TRUE(vn_WriteIni(ini, "VAL", key, testsupport::sj(value)));
}

void AcceptInstall::startWith(int kind) {
    resetState();
    resetCheckSession();
    forgetStoredHouseholds();
    ASSERT_EQ(tz_Startup((root_ / "BIN").string()), StartupOutcome::Ready);
    ProgramState& s = state();
    const KindKeys& k = kKinds[kind - 1];
    s.CurrentChosahyoKbn = std::to_string(kind);
    s.CurrentDataFile = s.Settings[k.data];
    s.CurrentNohinDate = s.Settings[k.date];
    s.CurrentReadLog = s.Settings[k.log];
    msgbox::clearJournal();
}

std::string AcceptInstall::ConfiguredScreen::shownPrefecture() const {
    return state().Settings["VAL_TODOUFUKEN_NO"];
}

std::string AcceptInstall::ConfiguredScreen::shownInsurerNo() const {
    return state().Settings["VAL_HOKENSYA_NO"];
}

fs::path AcceptInstall::storeFile() const { return root_ / "DATA" / state().CurrentDataFile; }

fs::path AcceptInstall::readLog() const { return root_ / "LOG" / state().CurrentReadLog; }

std::vector<std::string> AcceptInstall::storeLines() const {
    std::vector<std::string> lines;
    const std::string bytes = testsupport::readFile(storeFile());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> AcceptInstall::toolStatuses() const {
    const std::string command = (root_ / "BIN" / "tz_check_record").string() + " " +
                                (root_ / "BIN" / "TZ_HF.ini").string() + " " +
                                state().CurrentChosahyoKbn + " " + storeFile().string() +
                                " 2>/dev/null";
    std::vector<std::string> statuses;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::array<char, 4096> line{};
    while (pipe && std::fgets(line.data(), line.size(), pipe.get()) != nullptr) {
        const std::string text(line.data());
        if (text.starts_with("status ")) statuses.push_back(text.substr(7, 1));
    }
    return statuses;
}

DataAcceptHooks AcceptInstall::realProgram() {
    DataAcceptHooks hooks;
    hooks.runProgram = [this](const std::string& kind, const std::string& input, int32_t& exit) {
        ++programRuns;
        const fs::path bin = root_ / "BIN";
        exit = runAndWait({(bin / "Tz_Data_Read_HF").string(), "1", kind, input}, bin);
        return exit == 0 || exit == 1;
    };
    hooks.showLog = [] { return true; };
    return hooks;
}

}  // namespace ostrand::test
