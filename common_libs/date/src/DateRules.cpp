#include "DateRules.h"

#include <array>
#include <cmath>

#include "Brn_Date.h"

namespace brn_date {
namespace {

constexpr std::array<double, 12> kMonthLength{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 明治, 大正, 昭和, 平成: the eras the date texts and checks know without a
// calendar, with their marks, base years and first and last days.
constexpr std::array<BuiltInEra, 4> kBuiltInEras{{
    {"\x96\xBE\x8E\xA1", "M", 1867, 18680831, 19120730},
    {"\x91\xE5\x90\xB3", "T", 1911, 19120731, 19261225},
    {"\x8F\xBA\x98\x61", "S", 1925, 19261226, 19890107},
    {"\x95\xBD\x90\xAC", "H", 1988, 19890108, 99991231},
}};

}  // namespace

bool validMonth(double month) { return month >= 1 && month <= 12; }

bool validDay(double year, double month, double day) {
    const double length = kMonthLength[static_cast<size_t>(month) - 1];
    if (day < 1 || day > length) return false;
    return !(month == 2 && day == 29 && std::fmod(year, 4.0) != 0);
}

double dateNumber(double year, double month, double day) {
    return year * 10000 + month * 100 + day;
}

std::optional<BuiltInEra> builtInEra(const char* eraRecord) {
    const char* era = eraRecord + EraDateRecord::Era.offset;
    if (era[0] < '1' || era[0] > '4' || era[1] != '\0') return std::nullopt;
    return kBuiltInEras[static_cast<size_t>(era[0] - '1')];
}

}  // namespace brn_date
