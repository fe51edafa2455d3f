// The navigation screens' tests run on a started installation whose tables
// hold what the screens list (prefectures, insurer categories, groups, eras,
// insurers of two prefectures) and whose messages show their id and
// parameters, so that a box's text says which message was shown with what.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QtValuePrinting.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::nav::test {

using testsupport::sj;

// The installation: an insurer (13 101, 千代田区) of the survey year 令和5;
// store files named after the era; 40 insurers in prefecture 13 and three
// in prefecture 14.
class NavigationTest : public ::testing::Test {
  protected:
    NavigationTest();
    ~NavigationTest() override;

    // Builds the installation with these settings and starts the program
    // on it; false when start-up failed.
    bool startOn(const std::vector<testsupport::IniSetting>& overrides = {});

    testsupport::ProgramInstall& install() { return *install_; }
    std::filesystem::path iniPath() const { return install_->root().iniPath(); }
    std::string iniBytes() const { return testsupport::readFile(iniPath()); }
    std::filesystem::path outData(const std::string& name) const {
        return install_->folder("OUT_DATA") / name;
    }

    // A store file of a form kind (1 to 3) holding records with these check
    // statuses ('0' normal, '1' errors, '2' warnings; 'D' a deleted record).
    void writeStore(int formKind, const std::string& statuses) const;

    const std::vector<msgbox::Box>& boxes() const { return msgbox::journal(); }
    // The id and parameters of the last box ("B0120:ユーザー/入力/" in code
    // page 932), empty when none was shown.
    std::string lastMessage() const;
    // The last line of the system log: status, message id and text.
    std::string lastLogLine() const;

    // Runs `act` on the next modal screen as soon as it is up (`act` must
    // close it); its object name is kept in `shown`. Given up with the test.
    void onNextModal(std::function<void(QWidget*)> act, std::vector<QString>* shown = nullptr);

    int exits = 0;

  private:
    QObject watchers_;
    std::unique_ptr<testsupport::ProgramInstall> install_;
    std::filesystem::path cwd_;
};

}  // namespace ostrand::nav::test
