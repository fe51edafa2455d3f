// A household record in work on which none of the later household rules
// reports (the household items against the persons, stages 4 to 7): two
// general persons of 56 and 53 years with income, filled premium blocks,
// A22 and A23 filled in, and the insurer 13104 of group 2 shown on the
// settings screen. Cases change it minimally and compare the findings of
// those rules.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CheckFixture.h"
#include "SurveyRecords.h"
#include "ostrand/CheckHost.h"
#include "testsupport/Files.h"

namespace checkstest {

// Findings by row: "1 B41 E41"; a slot the rule left alone shows as "_".
using Findings = std::map<int, std::string>;

class ShownInsurer final : public ostrand::CheckHost {
  public:
    std::string prefecture = testsupport::sj(u8"13 東京都");
    std::string insurer = "104";
    std::string shownPrefecture() const override { return prefecture; }
    std::string shownInsurerNo() const override { return insurer; }
    void setWaitCursor(bool) override {}
};

class HouseholdCrossFixture : public CheckFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Items as stored: a value is right-aligned in its field.
    static void setHeader(rec::Field field, std::string_view value);
    static void setPart(rec::Field field, std::string_view value);
    static void setPerson(int person, rec::Field field, std::string_view value);
    static void setPremium(char block, int number, std::string_view value);
    // A reduced household of kind `a08` ("2" to "8") that the later rules
    // accept: items 06 and 46 of each block at the reduction of items 03 and
    // 44 and of 43 and 44, low incomes and an A23 in the kind's range.
    static void reducedHousehold(char a08);

    // The later rules as the stage frame runs them, each stage from the
    // reset table: the household-versus-person block, then stages 4 to 7;
    // true when none fired or failed.
    static bool runLaterRules();
    // Row 0 and the rows of the later rules at "1" or "2".
    static Findings findings();

    // A change of the clean record and the findings it gives.
    struct Case {
        const char* name;
        std::function<void()> change;
        Findings expected;
    };
    // Runs every case on a fresh copy of the clean record.
    void expectCases(const std::vector<Case>& cases);

    ShownInsurer host_;

  private:
    void restoreCleanRecord();
    std::string header_, part_;
    std::vector<std::string> persons_;
    ostrand::SettingsMirror settings_;
};

}  // namespace checkstest
