// Household form lines made up for benchmarks and large fixtures: a valid
// header and the household's keys, the rest blank.
#pragma once

#include <string>

namespace testsupport {

struct HouseholdLineFields {
    std::string numbering{};        // NumberingNo, 10 digits
    std::string insurerNo = "101";  // on prefecture 13
    std::string extraction{};       // household extraction number, blank when empty
    char checkStatus = '0';
    std::string updateTime{};  // HHMMSS, blank when empty
    std::string updateDate = "20230901";
    std::string surveyYear = "2023";
};

// One household line of the survey's fixed width, without its CR LF.
std::string householdLine(const HouseholdLineFields& fields);

}  // namespace testsupport
