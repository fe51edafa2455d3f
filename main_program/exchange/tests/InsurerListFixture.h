// A prefecture installation (東京都, survey year R05) for the insurer list
// screens: its insurer information, the code names of categories and
// groups, and submission files in IN_DATA that the real data store library
// counts into the management table.
#pragma once

#include <string>
#include <vector>

#include "ExchangeFixture.h"

namespace ostrand::exchange::test {

// One form of a submission file.
struct SentForm {
    char status = '0';  // check status: "0" none, else a finding
    char group = '3';
};

class InsurerListTest : public ExchangeTest {
  protected:
    // Starts on these insurer information lines ("13101,name,2,2,2,3").
    void startPrefecture(const std::vector<std::string>& infoLines);
    // Lines "13<nnn>,<name>,2,2,2,<group>" for insurers numbered from `first`.
    static std::vector<std::string> insurers(int count, int first = 101);
    // Writes the submission file of an insurer number and form kind 1 to 3;
    // a positive `misnumbered` gives that line a foreign numbering number.
    void send(const std::string& insurer, int kind, const std::vector<SentForm>& forms,
              int misnumbered = 0) const;
};

}  // namespace ostrand::exchange::test
