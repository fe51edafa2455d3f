// Ages and era dates over the caller's calendar.
#include <cstring>

#include "Brn_Date.h"
#include "Brn_Table.h"
#include "CheckFrame.h"

namespace checkframe {
namespace {

namespace ed = EraDateRecord;

// Stops at the first NUL or at the field width, as a full field has no terminator.
std::string_view slot(const char* record, BndSlot f) {
    return {record + f.offset, ::strnlen(record + f.offset, f.width)};
}

bool digit(char c) { return c >= '0' && c <= '9'; }
// Blanks pass so that a one-digit year or month may be padded.
bool digitOrBlank(char c) { return digit(c) || c == ' '; }

// The calendar row of era number `era`, or nullptr.
const char* eraRow(int32_t rows, const void* calendar, int32_t era) {
    for (int32_t i = 0; i < rows; ++i) {
        const char* row = bnt::row(calendar, i, CalInfoRec::Size);
        if (bnt::int32(row, CalInfoRec::EraNo) == era) return row;
    }
    return nullptr;
}

// Adding the era year gives the western year: with a base of 2018, year 6 is 2024.
int32_t baseYear(const char* row) {
    return platform::leadingNumber(bnt::text(row, CalInfoRec::BaseYear));
}

}  // namespace

// The age is set to 0 first, so each failure leaves it there. Only the birth fields are tested
// digit by digit; the reference date must still have a month from 1 to 12 and an era in the
// calendar.
int32_t AgeGet(int32_t calendarCount, const void* calendar, const char* birth,
               const char* reference, int32_t* age) {
    *age = 0;
    if (!digit(birth[ed::Era.offset])) return -1;
    if (!digitOrBlank(birth[ed::Year.offset]) || !digitOrBlank(birth[ed::Year.offset + 1]))
        return -2;
    if (!digitOrBlank(birth[ed::Month.offset]) || !digitOrBlank(birth[ed::Month.offset + 1]))
        return -3;

    const int32_t birthMonth = platform::leadingNumber(slot(birth, ed::Month));
    const int32_t referenceMonth = platform::leadingNumber(slot(reference, ed::Month));
    // The digit test above lets values such as "00" or "13" through; they are refused here.
    if (birthMonth < 1 || birthMonth > 12 || referenceMonth < 1 || referenceMonth > 12) return -3;

    const char* birthEra =
        eraRow(calendarCount, calendar, platform::leadingNumber(slot(birth, ed::Era)));
    const char* referenceEra =
        eraRow(calendarCount, calendar, platform::leadingNumber(slot(reference, ed::Era)));
    if (birthEra == nullptr || referenceEra == nullptr) return -1;

    const int32_t birthYear = baseYear(birthEra) + platform::leadingNumber(slot(birth, ed::Year));
    const int32_t referenceYear =
        baseYear(referenceEra) + platform::leadingNumber(slot(reference, ed::Year));
    const int32_t birthYearMonth = birthYear * 100 + birthMonth;
    // The era's start and end dates are cut to yyyymm, so their months count in full. With a start
    // of 20190501, a birth in 201905 passes and one in 201904 gives -3.
    if (birthYearMonth <
            platform::leadingNumber(bnt::text(birthEra, CalInfoRec::StartDate)) / 100 ||
        birthYearMonth > platform::leadingNumber(bnt::text(birthEra, CalInfoRec::EndDate)) / 100)
        return -3;

    // Birth 1980-05 with reference 2024-04 gives 44 - 1 = 43; with reference 2024-05 it gives 44,
    // whatever the day.
    const int32_t years = referenceYear - birthYear - (birthMonth > referenceMonth ? 1 : 0);
    if (years < 0) return -4;
    *age = years;
    return 0;
}

void EraDateToNum(int32_t kind, const char* era, const char* dateText, int32_t calendarCount,
                  const void* calendar, int32_t* number) {
    *number = 0;
    const std::string_view date(dateText, ::strnlen(dateText, 6));
    // A pair behind the end of the text reads as 0; substr would throw for a start beyond the
    // size.
    auto pair = [date](std::size_t at) {
        return at < date.size() ? platform::leadingNumber(date.substr(at, 2)) : 0;
    };
    for (int32_t i = 0; i < calendarCount; ++i) {
        const char* row = bnt::row(calendar, i, CalInfoRec::Size);
        if (row[CalInfoRec::EraCode.offset] != era[0]) continue;
        // With a base of 2018, "060401" gives 2024 * 100 + 4 = 202404, and kind 2 appends the day
        // to make 20240401.
        const int32_t yearMonth = (baseYear(row) + pair(0)) * 100 + pair(2);
        if (kind == 1) *number = yearMonth;
        if (kind == 2) *number = yearMonth * 100 + pair(4);
        // The first row with a matching era code settles the result, even when the kind is neither
        // 1 nor 2 and the number stays 0.
        return;
    }
}

// Lays the short birth field out as a zero-filled EraDateRecord, the form AgeGet reads. Parts
// missing from a short text stay NUL and fail its digit tests, so an empty birth returns -1. The
// day stays unset, as AgeGet does not use it.
int32_t ageAtReference(std::string_view birth, int32_t* age) {
    const rec::BirthParts parts = rec::birthParts(rec::Field{0, 5});
    char date[ed::Size] = {};
    auto put = [&](rec::Field from, BndSlot to) {
        const std::string_view text = rec::fieldAt(birth, from);
        // An empty view may carry a null pointer, which memcpy must not be given.
        if (!text.empty()) std::memcpy(date + to.offset, text.data(), text.size());
    };
    put(parts.era, ed::Era);
    put(parts.year, ed::Year);
    put(parts.month, ed::Month);
    const TzMasterTblInfo& t = tables();
    return AgeGet(t.calendarCount, t.calendar, date, t.referenceDate, age);
}

}  // namespace checkframe
