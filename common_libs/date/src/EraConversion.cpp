// Conversion between western dates and era dates.
#include "EraConversion.h"

#include <string_view>

#include "Brn_Date.h"
#include "DateRules.h"
#include "DateTexts.h"

namespace brn_date {

// BND_EraToYear_normal hands these statuses on and uses the date; BND_ConvToAge hands on the
// statuses but drops the date. A changed status or order of checks shows in both.
int32_t westernOfEraDate(const CalendarRows& calendar, const char* era, DateFields* western) {
    DateFields date{};
    if (readEraDate(era, &date) != 0) return -2;
    const auto builtIn = builtInEra(era);
    if (!builtIn) return -1;
    // Era 4 year 17 is 17 + 1988 = 2005, so 1 April becomes 20050401 below.
    const double year = date.year + builtIn->baseYear;
    // The era's range comes first: era 3 year 64 month 13 lies past its end.
    const double number = dateNumber(year, date.month, date.day);
    if (number < builtIn->firstDay || number > builtIn->lastDay || year < kFirstYear) return -2;
    // Reached by a bad month in the middle of an era: era 3 year 50 month 13 gives 19751301, which
    // lies inside the era's range.
    if (!validMonth(date.month)) return -3;
    if (!validDay(year, date.month, date.day)) return -4;
    // Some row must hold the date; which row it is does not matter here.
    if (!calendar.holding(number)) return -2;
    *western = {year, date.month, date.day};
    return 0;
}

}  // namespace brn_date

using namespace brn_date;

// The calendar picks the era, not the built-in table, so a row with era code "5" converts too,
// though BND_EraToYear_normal reads back only "1" to "4".
TZ_EXPORT int32_t BND_YearToEra_normal(int32_t calendarRows, const void* calendar,
                                       const char* western, char* era) {
    if (western == nullptr || era == nullptr) return -1;
    DateFields date{};
    if (const int32_t status = readWesternDate(western, &date); status != 0) {
        return status == -1 ? -1 : -2;
    }
    if (date.year < kFirstYear || !validMonth(date.month) ||
        !validDay(date.year, date.month, date.day)) {
        return -1;
    }
    const CalendarRows rows(calendarRows, calendar);
    const auto index = rows.holding(dateNumber(date.year, date.month, date.day));
    if (!index) return -1;
    const char* row = rows.row(*index);
    // The era slot holds one character: a longer era code makes no era date.
    const std::string_view code = slotText(row, CalInfoRec::EraCode);
    double baseYear = 0;
    // An empty code is refused here as well as one of two or more characters.
    if (code.size() != 1 || readNumber(row, CalInfoRec::BaseYear, &baseYear) != 0) return -2;
    // The era year slot holds two digits.
    const double eraYear = date.year - baseYear;
    // With base year 1988, 2005 becomes era year 17.
    if (eraYear < 0 || eraYear > 99) return -1;

    // Everything is known: only now is the era record written.
    const std::string_view name = slotText(row, CalInfoRec::EraName);
    copyInto(era, EraDateRecord::Era, code);
    formatInto(era, EraDateRecord::Year, "%0.f", eraYear);
    // Month and day are copied as the caller wrote them, so "04" stays "04" here while the
    // formatted text shows 4.
    copyInto(era, EraDateRecord::Month, slotText(western, WesternDateRecord::Month));
    copyInto(era, EraDateRecord::Day, slotText(western, WesternDateRecord::Day));
    // The name is a view into the calendar row, so its length is passed along instead of relying
    // on a terminator.
    formatInto(era, EraDateRecord::Text, "%.*s%0.f" BND_NEN "%0.f" BND_GATSU "%0.f" BND_NICHI,
               static_cast<int>(name.size()), name.data(), eraYear, date.month, date.day);
    return 0;
}

TZ_EXPORT int32_t BND_EraToYear_normal(int32_t calendarRows, const void* calendar, const char* era,
                                       char* western) {
    if (era == nullptr || western == nullptr) return -1;
    DateFields date{};
    if (const int32_t status = westernOfEraDate(CalendarRows(calendarRows, calendar), era, &date);
        status != 0) {
        return status;
    }
    // The numbers are written afresh without padding, so an era month "04" comes out as "4".
    formatInto(western, WesternDateRecord::Year, "%0.f", date.year);
    formatInto(western, WesternDateRecord::Month, "%0.f", date.month);
    formatInto(western, WesternDateRecord::Day, "%0.f", date.day);
    formatInto(western, WesternDateRecord::Text, "%0.f" BND_NEN "%0.f" BND_GATSU "%0.f" BND_NICHI,
               date.year, date.month, date.day);
    return 0;
}
