// The calendar rules every date function shares, and the four built-in eras.
#pragma once

#include <cstdint>
#include <optional>

namespace brn_date {

// The first western year the library converts.
inline constexpr double kFirstYear = 1868;

bool validMonth(double month);
// Day 1 to the month's length; 29 February in years divisible by 4, so 1900
// and 2100 count as leap years too. The month must be valid.
bool validDay(double year, double month, double day);
// The date as the number YYYYMMDD, as calendar rows hold their dates.
double dateNumber(double year, double month, double day);

struct BuiltInEra {
    const char* name;  // code page 932
    const char* mark;
    double baseYear;  // western year = era year + base year
    double firstDay;  // YYYYMMDD, inclusive
    double lastDay;
};

// The built-in era of an era date's era slot: exactly "1" to "4".
std::optional<BuiltInEra> builtInEra(const char* eraRecord);

}  // namespace brn_date
