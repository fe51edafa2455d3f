// A household record in work that no rule of the household items, the
// premium blocks or the persons reports: 13 persons of 56 years with income,
// household items within last year's caps, and empty premium blocks; with
// setters for its items and the findings of the household table as
// "level code code ..." by row.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "CheckFixture.h"
#include "SurveyRecords.h"

namespace checkstest {

// Findings by row: "1 B41 B01 B21".
using Findings = std::map<int, std::string>;

class HouseholdFixture : public CheckFixture {
  protected:
    void SetUp() override;

    // Items as stored: a shorter value is right-aligned in the field.
    static void setPart(rec::Field field, std::string_view value);
    static void setPerson(int person, rec::Field field, std::string_view value);
    // Item `number` of premium block 'B', 'E' or 'C'.
    static void setPremium(char block, int number, std::string_view value);
    // Every premium line of the three blocks holding consistent amounts.
    static void fillPremiumBlocks();

    // The rows at "1" or "2" with the codes written by this check (slot
    // contents up to the first empty or loaded one).
    static Findings findings();
    // The same without the rows of the household-versus-person block, which
    // has rules of its own.
    static Findings personFindings();
    static std::set<int> rowsOf(const Findings& f);
};

}  // namespace checkstest
