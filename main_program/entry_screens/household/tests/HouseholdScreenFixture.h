// The household screen's tests run on a started installation with the demo
// installation's code table and calendar, and messages that show their id
// and parameters ("B0010:群別/vn_BNT_TxtCodeInfoChg/").
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "household/frmSetai.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/TempDir.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace ostrand::household::test {

class HouseholdScreenTest : public ::testing::Test {
  protected:
    HouseholdScreenTest();
    ~HouseholdScreenTest() override;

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
    frmSetai& open(int32_t sagyoKbn);
    void closeScreen();

    // The last box as UTF-8 ("B0080:調査票画面表示/frmSetai.form_Load/フォーム初期処理").
    std::string lastMessage() const;
    // The demo's code table as UTF-8 lines.
    static std::vector<std::string> demoCodeLines();

    template <typename T>
    T* find(const char* name) const {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks a button after making sure it can be clicked.
    void press(const char* name);

    std::unique_ptr<frmSetai> screen_;
    std::unique_ptr<testsupport::ProgramInstall> install_;
    std::unique_ptr<testsupport::TempDir> demoCopy_;
};

}  // namespace ostrand::household::test
