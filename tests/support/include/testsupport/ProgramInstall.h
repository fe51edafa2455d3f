// An installation of the main program for its tests: the temporary
// installation of InstallRoot with every key the program reads at
// start-up, the four master tables, the WR and ERR_MSG folders, and a
// system message table whose texts show their placeholders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/InstallRoot.h"

namespace testsupport {

class ProgramInstall {
  public:
    explicit ProgramInstall(const std::vector<IniSetting>& overrides = {});

    const InstallRoot& root() const { return root_; }
    std::filesystem::path bin() const { return root_.bin(); }
    std::filesystem::path folder(const std::string& name) const { return root_.folder(name); }
    std::filesystem::path table(const std::string& name) const { return folder("TXT_DB") / name; }
    std::filesystem::path sysLog() const { return folder("LOG") / "SysLog.log"; }
    // Lines of the system log without their CR LF.
    std::vector<std::string> sysLogLines() const;

    // Rewrites the configuration: the program's defaults with these overrides.
    void writeIni(const std::vector<IniSetting>& overrides = {}) const;

    // Keys the program reads beyond InstallRoot's defaults.
    static std::vector<IniSetting> programSettings();

    // Lines of the system message table (code page 932): B0010 (critical),
    // B0040, B0090 (question), B0100 (warning), B0120 (information),
    // B0500 (level 05), B0600 (empty level), B0700 (empty level and text).
    static std::vector<std::string> sysMsgLines();

  private:
    InstallRoot root_;
};

}  // namespace testsupport
