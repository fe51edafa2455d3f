// The exchange screens' tests run on a started insurer installation (13
// 101, survey year R05) with the real data store library, a code table
// with the check statuses, and messages that show their id and texts
// ("B0030:調査票//"), so that a box says which message was shown with what.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QtValuePrinting.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::exchange::test {

using testsupport::sj;

class ExchangeTest : public ::testing::Test {
  protected:
    ExchangeTest();
    ~ExchangeTest() override;

    // Builds the installation with these settings and starts the program.
    void start(const std::vector<testsupport::IniSetting>& overrides = {});
    testsupport::ProgramInstall& install() const { return *install_; }

    // The boxes shown, each as UTF-8 "id:X/Y/Z".
    std::vector<std::string> messages() const;
    std::string lastMessage() const;
    // The system log's lines as UTF-8 "status id text", blanks at the end cut.
    std::vector<std::string> logLines() const;

    // Clicks a button of `window` after making sure it can be clicked.
    static void press(QWidget* window, const char* name);

  private:
    std::unique_ptr<testsupport::ProgramInstall> install_;
    std::filesystem::path cwd_;
};

}  // namespace ostrand::exchange::test
