// The household checked in a test: the clean form, its tables, and a runner
// that reports the rules that fired.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HouseholdForm.h"
#include "checktest/TestTables.h"

namespace setest {

class HouseholdCheck : public ::testing::Test {
  protected:
    HouseholdCheck();

    // Checks the household in `mode`; levels cleared first.
    int32_t run(int32_t mode = 1);
    int32_t run(const std::string& body, int32_t mode = 1);
    std::set<std::string> fired() const;

    // One change of the clean household and the rules it must fire.
    struct Case {
        std::string name;
        std::function<void(Household&)> change;
        std::set<std::string> expected;
    };
    // Runs each case on a fresh clean household and compares the fired rules
    // (only those `within` says, when given).
    void expectCases(const std::vector<Case>& cases,
                     const std::function<bool(const std::string&)>& within = {});

    checktest::TestTables tables;
    Household form;
    CapValues caps;
    int32_t hits = -1;
};

}  // namespace setest
