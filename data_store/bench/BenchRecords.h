// Household lines for the store benchmarks: blank but for the fields the
// store reads, numbered by the caller.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace storebench {

inline std::string householdLine(int n) {
    std::string line(rec::kFormKinds[1].lineSize, ' ');
    char number[16];
    std::snprintf(number, sizeof number, "%010d", n);
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    put(rec::header::kSurveyYear, "2023");
    put(rec::header::kNumberingNo, number);
    put(rec::header::kRecordSource, "2");
    put(rec::line::kPrefectureNo, "13");
    put(rec::line::kInsurerNo, "101");
    put(rec::line::kHouseholdGroup, "3");
    return line;
}

}  // namespace storebench
