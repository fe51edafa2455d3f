// Form lines made up for tests, benchmarks and large fixtures: a valid
// header and the form's keys, the rest blank.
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

// The fields of a line of any form kind of insurer 13101, group 3.
struct SurveyLineFields {
    std::string numbering = "0000000001";
    std::string prefecture = "13";
    std::string insurer = "101";
    char status = '0';
    char deleted = '0';
    char group = '3';
    std::string year = "2023";
    std::string date = "20230901";
    std::string time = "081530";
    bool older = false;  // the older, shorter layout
};

// A full line of form kind 1 to 3, blank except for `fields`, the
// insurer category of kind 1 and the extraction numbers of kinds 2 and 3.
std::string surveyLine(int kind, const SurveyLineFields& fields = {});

// A numbering number: `n` in ten digits.
std::string numbered(int n);

}  // namespace testsupport
