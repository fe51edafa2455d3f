// Ages in whole years between two era dates.
#include "Brn_Date.h"
#include "CalendarRows.h"
#include "EraConversion.h"
#include "RecordFields.h"

using namespace brn_date;

namespace {

// An era date's numbers as the age functions read them: leniently, since the
// dates are checked on their own.
struct EraNumbers {
    int64_t era;
    int64_t year;
    int64_t month;
    int64_t day;
};

EraNumbers eraNumbers(const char* era) {
    return {leadingNumber(era, EraDateRecord::Era), leadingNumber(era, EraDateRecord::Year),
            leadingNumber(era, EraDateRecord::Month), leadingNumber(era, EraDateRecord::Day)};
}

bool validMonth(int64_t month) { return month >= 1 && month <= 12; }

// The western year before era year 1 of a calendar row.
bool baseYear(const char* row, int64_t* year) {
    double value = 0;
    if (readNumber(row, CalInfoRec::BaseYear, &value) != 0) return false;
    *year = static_cast<int64_t>(value);
    return true;
}

int32_t storeAge(int64_t years, int32_t* age) {
    *age = static_cast<int32_t>(years);
    return years < 0 ? -6 : 0;
}

}  // namespace

// Whole years counted by day: the age grows on the birthday itself.
TZ_EXPORT int32_t BND_ConvToAge(int32_t calendarRows, const void* calendar, const char* birth,
                                const char* reference, int32_t* age) {
    if (birth == nullptr || reference == nullptr || age == nullptr) return -1;
    const EraNumbers from = eraNumbers(birth);
    const EraNumbers to = eraNumbers(reference);
    if (!validMonth(from.month) || !validMonth(to.month)) return -3;
    const CalendarRows rows(calendarRows, calendar);
    DateFields unused{};
    for (const char* date : {birth, reference}) {
        if (const int32_t status = westernOfEraDate(rows, date, &unused); status != 0)
            return status;
    }
    const auto birthRow =
        from.era >= 1 && from.era <= 4 ? rows.withEraCode(from.era) : std::nullopt;
    // The reference era's row is found by position: the era digit counts rows.
    if (!birthRow || to.era < 1 || to.era > rows.count()) return -1;
    int64_t birthBase = 0;
    int64_t referenceBase = 0;
    if (!baseYear(rows.row(*birthRow), &birthBase) ||
        !baseYear(rows.row(static_cast<int32_t>(to.era - 1)), &referenceBase)) {
        return -1;
    }
    int64_t years = (referenceBase + to.year) - (birthBase + from.year);
    if (from.month * 100 + from.day > to.month * 100 + to.day) --years;
    return storeAge(years, age);
}

// Whole years counted by month: the age grows in the birth month.
TZ_EXPORT int32_t BND_ConvToAge1(int32_t calendarRows, const void* calendar, const char* birth,
                                 const char* reference, int32_t* age) {
    if (age == nullptr) return -1;
    *age = 0;
    if (birth == nullptr || reference == nullptr) return -1;
    const EraNumbers from = eraNumbers(birth);
    const EraNumbers to = eraNumbers(reference);
    if (!validMonth(from.month) || !validMonth(to.month)) return -3;
    const CalendarRows rows(calendarRows, calendar);
    const auto birthRow = rows.withEraNumber(from.era);
    const auto referenceRow = rows.withEraNumber(to.era);
    if (!birthRow || !referenceRow) return -1;
    int64_t birthBase = 0;
    int64_t referenceBase = 0;
    if (!baseYear(rows.row(*birthRow), &birthBase) ||
        !baseYear(rows.row(*referenceRow), &referenceBase)) {
        return -1;
    }
    // The birth month must lie inside its era; the reference date is not checked.
    const int64_t birthYear = birthBase + from.year;
    const int64_t birthYearMonth = birthYear * 100 + from.month;
    double start = 0;
    double end = 0;
    if (readNumber(rows.row(*birthRow), CalInfoRec::StartDate, &start) != 0 ||
        readNumber(rows.row(*birthRow), CalInfoRec::EndDate, &end) != 0 ||
        birthYearMonth < static_cast<int64_t>(start) / 100 ||
        birthYearMonth > static_cast<int64_t>(end) / 100) {
        return -3;
    }
    int64_t years = (referenceBase + to.year) - birthYear;
    if (from.month > to.month) --years;
    return storeAge(years, age);
}
