// Tests of the program's procedures run on a fresh program state and an
// empty message journal, with the boxes answered from the script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::test {

using testsupport::sj;

class StateTest : public ::testing::Test {
  protected:
    StateTest() : cwd_(std::filesystem::current_path()) {
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
    }
    ~StateTest() override { std::filesystem::current_path(cwd_); }

    // Builds an installation and starts the program on it.
    StartupOutcome startOn(const std::vector<testsupport::IniSetting>& overrides = {}) {
        install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
        return restart();
    }
    StartupOutcome restart() {
        msgbox::clearJournal();
        return tz_Startup(install_->bin().string());
    }

    const std::vector<msgbox::Box>& boxes() const { return msgbox::journal(); }
    std::string lastBoxText() const { return boxes().empty() ? "" : boxes().back().text; }

    testsupport::ProgramInstall& install() { return *install_; }

    std::unique_ptr<testsupport::ProgramInstall> install_;

  private:
    std::filesystem::path cwd_;
};

// Columns of a system log line.
inline std::string logStatus(const std::string& line) {
    return line.size() > 26 ? line.substr(26, line.find(' ', 26) - 26) : "";
}
inline std::string logId(const std::string& line) {
    return line.size() > 59 ? line.substr(59, line.find(' ', 59) - 59) : "";
}
inline std::string logText(const std::string& line) {
    if (line.size() <= 68) return "";
    std::string t = line.substr(68);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace ostrand::test
