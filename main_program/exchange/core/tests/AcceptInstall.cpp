/*
 * Gives each test its own copy of the demo installation and the means to plant and read the files
 * in it. SetUp lays out the copy and makes the message boxes headless, and startWith then starts
 * the program on it. The methods that ask for the kind in work, the log or the submission file
 * take them from state(), so they need startWith first. TearDown undoes what SetUp changed for the
 * whole process.
 */
#include "AcceptInstall.h"

#include "ReceptionSite.h"

#include <array>
#include <cstdio>
#include <memory>

#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"

namespace ostrand::test {

namespace fs = std::filesystem;

void AcceptInstall::SetUp() {
    // The working directory belongs to the whole process, so it is kept here for TearDown to put
    // back.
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
    // The host is a member of this fixture and is destroyed with it, so the pointer to it must be
    // withdrawn here.
    setCheckHost(nullptr);
    msgbox::clearJournal();
    fs::current_path(cwd_);
}

// Changes the configuration file but not the settings in memory, so it belongs before startWith.
void AcceptInstall::becomeAssociation() {
    const std::string ini = (root_ / "BIN" / "TZ_HF.ini").string();
    const std::vector<std::pair<const char*, std::u8string>> values = {
        {"VAL_HOKENSYA_NO", u8"301"}, {"VAL_HOKENSYA_NAME", u8"東京都医師国民健康保険組合"},
        {"VAL_HOKENSYA_KBN", u8"05"}, {"VAL_HIHOKENSYA_KIBO", u8"3"},
        {"VAL_HOSHLD_TAISYO", u8"1"}, {"VAL_ASSOC_TAISYO", u8"2"}};
    for (const auto& [key, value] : values)
        ASSERT_TRUE(vn_WriteIni(ini, "VAL", key, testsupport::sj(value)));
}

void AcceptInstall::startWith(int kind) { ASSERT_TRUE(startProgramWith(root_, kind)); }

fs::path AcceptInstall::storeFile() const { return storeFileOf(root_); }

fs::path AcceptInstall::readLog() const { return root_ / "LOG" / state().CurrentReadLog; }

std::vector<std::string> AcceptInstall::storeLines() const {
    std::vector<std::string> lines;
    const std::string bytes = testsupport::readFile(storeFile());
    // For "A\r\nB\r\n" the line ends are found at 1 and 4 and `at` goes 0, 3, 6; 6 is the size, so
    // no empty last line is added.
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
    // A pipe that could not be opened gives an empty list, so a test should compare the number of
    // statuses too.
    while (pipe && std::fgets(line.data(), line.size(), pipe.get()) != nullptr) {
        const std::string text(line.data());
        // "status " is seven characters long, so "status 3" yields "3"; other output is passed
        // over.
        if (text.starts_with("status ")) statuses.push_back(text.substr(7, 1));
    }
    return statuses;
}

void AcceptInstall::giveSubmission(const std::string& bytes, const std::string& date) {
    ProgramState& s = state();
    const char* key = submissionDateKey(s.CurrentChosahyoKbn);
    testsupport::writeFile(submissionFile(), bytes);
    // A failed write returns from here, before the date in memory is changed.
    ASSERT_TRUE(vn_WriteIni(s.IniFilePath, "VAL", key, date));
    s.Settings.set(key, date);
    s.CurrentNohinDate = date;
}

fs::path AcceptInstall::submissionFile() const {
    return platform::nativePath(submissionFilePath(state().CurrentChosahyoKbn)).value();
}

// Loads the file afresh instead of asking Settings, so that a date set only in memory does not
// show up here. A file that cannot be loaded gives an empty string, as a missing key does.
std::string AcceptInstall::recordedSubmissionDate() const {
    const std::optional<platform::IniFile> ini =
        platform::IniFile::load(platform::nativePath(state().IniFilePath).value());
    return ini ? ini->value("VAL", submissionDateKey(state().CurrentChosahyoKbn), "") : "";
}

DataAcceptHooks AcceptInstall::realProgram() { return realReception(root_, &programRuns); }

}  // namespace ostrand::test
