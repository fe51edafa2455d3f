// The member screen's tests run on a copy of the laid-out demo installation
// (its code table, calendar, messages and member check table), with the
// boxes in the message journal.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "member/frmKumiHyo.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/TempDir.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace ostrand::member::test {

class MemberScreenTest : public ::testing::Test {
  protected:
    MemberScreenTest();
    ~MemberScreenTest() override;

    // Starts the program on a copy of the demo installation, on the
    // prefecture's copy when `prefecture`, with the member form chosen.
    void startOnDemo(bool prefecture = false);
    // The demo's sample member lines ("ki_clean.txt", "ki_findings.txt").
    std::vector<std::string> sampleMembers(const char* file) const;
    // The member store of the installation and its lines.
    std::string storePath() const;
    std::vector<std::string> storedLines() const;
    // Puts a 287-byte line into the record in memory, as the search screen
    // reads a form before opening the screen.
    static void readIntoMemory(const std::string& line);
    // Opens a fresh screen in a work mode and shows it (not modally).
    frmKumiHyo& open(int32_t sagyoKbn);
    void closeScreen();

    // The text of the last box as UTF-8, as the demo's messages word it.
    std::string lastMessage() const;

    template <typename T>
    T* find(const char* name) const {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks a button after making sure it can be clicked.
    void press(const char* name);

    std::unique_ptr<frmKumiHyo> screen_;
    std::unique_ptr<testsupport::TempDir> demoCopy_;
    std::filesystem::path root_;
};

}  // namespace ostrand::member::test
