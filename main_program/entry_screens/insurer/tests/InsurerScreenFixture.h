// The insurer screen's tests run on a started installation with the demo
// installation's code table and calendar, and messages that show their id
// and parameters ("B0100:I05/7桁まで入力できます。/").
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "insurer/frmHokenshaHyo.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/TempDir.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace ostrand::hoken::test {

class InsurerScreenTest : public ::testing::Test {
  protected:
    InsurerScreenTest();
    ~InsurerScreenTest() override;

    // Starts the program on an installation with these settings.
    void start(const std::vector<testsupport::IniSetting>& overrides = {});
    // Starts the program on a copy of the laid-out demo installation, whose
    // insurer check messages the check run reads.
    void startOnDemo();
    // Opens a fresh screen in a work mode and shows it (not modally); modes
    // 2 to 4 show `line` as the record read.
    frmHokenshaHyo& open(int32_t sagyoKbn, const std::string& line = {});
    void closeScreen();

    // The last box as UTF-8 ("B0080:調査票画面表示/frmHokenshaHyo.form_Load/フォーム初期処理").
    std::string lastMessage() const;
    std::string storePath() const;

    template <typename T>
    T* find(const char* name) const {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks a button after making sure it can be clicked.
    void press(const char* name);

    std::unique_ptr<frmHokenshaHyo> screen_;
    std::unique_ptr<testsupport::ProgramInstall> install_;
    std::unique_ptr<testsupport::TempDir> demoCopy_;
};

}  // namespace ostrand::hoken::test
