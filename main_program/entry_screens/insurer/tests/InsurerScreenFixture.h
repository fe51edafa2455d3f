// The insurer screen's tests run on a started installation with the demo
// installation's code table and calendar, and messages that show their id
// and parameters ("B0100:I05/7桁まで入力できます。/").
#pragma once

#include <string>
#include <vector>

#include "EntryScreenFixture.h"
#include "insurer/frmHokenshaHyo.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::insurer::test {

class InsurerScreenTest : public entry::test::EntryScreenTest<frmHokenshaHyo> {
  protected:
    // Starts the program on an installation with these settings.
    void start(const std::vector<testsupport::IniSetting>& overrides = {});
    // Starts the program on a copy of the laid-out demo installation, whose
    // insurer check messages the check run reads.
    void startOnDemo();
    // Opens a fresh screen in a work mode and shows it (not modally); modes
    // 2 to 4 show `line` as the record read.
    frmHokenshaHyo& open(WorkMode mode, const std::string& line = {});
    std::string storePath() const;

    std::unique_ptr<testsupport::ProgramInstall> install_;
};

}  // namespace ostrand::insurer::test
