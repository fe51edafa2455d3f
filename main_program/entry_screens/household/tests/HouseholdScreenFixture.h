// The household screen's tests run on a started installation with the demo
// installation's code table and calendar, and messages that show their id
// and parameters ("B0010:群別/vn_BNT_TxtCodeInfoChg/").
#pragma once

#include <string>
#include <vector>

#include "EntryScreenFixture.h"
#include "household/frmSetai.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::household::test {

class HouseholdScreenTest : public entry::test::EntryScreenTest<frmSetai> {
  protected:
    // Starts the program on the installation; `codeLines` in place of the
    // demo's code table when given (UTF-8).
    void start(const std::vector<testsupport::IniSetting>& overrides = {},
               const std::vector<std::string>* codeLines = nullptr);
    // Starts the program on a copy of the laid-out demo installation, whose
    // check tables the check run reads; the sample household lines of its
    // municipality ("se_clean.txt", "se_findings.txt").
    void startOnDemo();
    std::vector<std::string> sampleHouseholds(const char* file) const;
    // Opens a fresh screen in a work mode and shows it (not modally).
    frmSetai& open(WorkMode mode) { return openScreen(mode); }

    // The demo's code table as UTF-8 lines.
    static std::vector<std::string> demoCodeLines();

    std::unique_ptr<testsupport::ProgramInstall> install_;
};

}  // namespace ostrand::household::test
