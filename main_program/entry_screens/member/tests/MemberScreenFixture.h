// The member screen's tests run on a copy of the laid-out demo installation
// (its code table, calendar, messages and member check table), with the
// boxes in the message journal.
#pragma once

#include <string>
#include <vector>

#include "EntryScreenFixture.h"
#include "member/frmKumiHyo.h"

namespace ostrand::member::test {

class MemberScreenTest : public entry::test::EntryScreenTest<frmKumiHyo> {
  protected:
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
    frmKumiHyo& open(WorkMode mode);
};

}  // namespace ostrand::member::test
