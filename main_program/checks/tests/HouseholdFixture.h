// A household record in work that no rule of stages 1 to 3 reports: 13
// general insured persons of 56 years with income, household items within
// last year's caps, and premium blocks of general insured persons without
// reduction; with setters for its items and the findings of the household
// table as "level code code ..." by row.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CheckFixture.h"
#include "SurveyRecords.h"

namespace checkstest {

// Findings by row: "1 B41 B01 B21".
using Findings = std::map<int, std::string>;

// A per-person row expected for person p: the row of person 0 and
// "level item" ("1 D02"), which gets "-p".
struct PersonFinding {
    int row;
    const char* found;
};

// A change of the clean household for person p and what stage 3 then finds.
struct PersonCase {
    const char* what;
    int first;  // the first person tried; the last is person 12
    std::function<void(int)> change;
    std::vector<PersonFinding> rows;
    Findings fixed;  // rows that do not follow the person
};

class HouseholdFixture : public CheckFixture {
  protected:
    void SetUp() override;

    // Items as stored: a shorter value is right-aligned in the field.
    static void setPart(rec::Field field, std::string_view value);
    static void setPerson(int person, rec::Field field, std::string_view value);
    // Item `number` of premium block 'B', 'E' or 'C'.
    static void setPremium(char block, int number, std::string_view value);
    // Every amount of the three premium blocks blank.
    static void clearPremiumBlocks();

    // The rows at "1" or "2" with the codes written by this check (slot
    // contents up to the first empty or loaded one).
    static Findings findings();
    // The same without the rows of the household-versus-person block, which
    // has rules of its own.
    static Findings personFindings();
    static std::set<int> rowsOf(const Findings& f);

    // Stage 3 on the clean household changed by `change` for person p: its
    // findings outside the household-versus-person block.
    Findings stage3With(const std::function<void(int)>& change, int p);
    // Each case for its first person and for person 12.
    void expectPersonCases(const std::vector<PersonCase>& cases);
    // A change setting items of person p.
    static std::function<void(int)> personItems(
        std::initializer_list<std::pair<rec::Field, const char*>> items);

    std::string cleanPart_;
    std::array<std::string, rec::household::kPersons> cleanPersons_;
};

}  // namespace checkstest
