// Brn_Date: western and era dates, date texts, ages in whole years and the
// clock. Dates travel in two 48-byte records of NUL-terminated text fields
// that the caller owns; the era calendar is the caller's array of 56-byte
// calendar rows as the table library loads them. Status 0 success, negative
// on failure; outputs are written only on success.
#pragma once

#include <cstdint>

#include "platform/Export.h"

// `width` bytes at `offset` of a date record; a text slot holds at most
// width - 1 characters and its terminator.
struct BndSlot {
    int32_t offset;
    int32_t width;
    constexpr int32_t end() const { return offset + width; }
};

// Era date: era digit ("1" to "4" for the built-in eras, otherwise the
// calendar's era code), era year, month and day as text, the formatted date.
namespace EraDateRecord {
inline constexpr int32_t Size = 48;
inline constexpr BndSlot Era{0, 2};
inline constexpr BndSlot Year{2, 3};
inline constexpr BndSlot Month{5, 3};
inline constexpr BndSlot Day{8, 3};
inline constexpr BndSlot Text{11, 32};
inline constexpr BndSlot Reserved{43, 5};  // never read or written
static_assert(Era.end() == Year.offset && Year.end() == Month.offset && Month.end() == Day.offset &&
              Day.end() == Text.offset && Text.end() == Reserved.offset && Reserved.end() == Size);
}  // namespace EraDateRecord

// Western date: year, month and day as text, the formatted date.
namespace WesternDateRecord {
inline constexpr int32_t Size = 48;
inline constexpr BndSlot Year{0, 5};
inline constexpr BndSlot Month{5, 3};
inline constexpr BndSlot Day{8, 3};
inline constexpr BndSlot Text{11, 32};
inline constexpr BndSlot Reserved{43, 5};  // never read or written
static_assert(Year.end() == Month.offset && Month.end() == Day.offset && Day.end() == Text.offset &&
              Text.end() == Reserved.offset && Reserved.end() == Size);
}  // namespace WesternDateRecord

// Size of the text that BND_GetTime writes: "YYYYMMDDhhmmssW" and a NUL.
inline constexpr int32_t BndTimeTextSize = 16;

// Era date of a western date, by the first calendar row whose start and end
// dates hold it. 0; -1 bad date or no era; -2 not numeric or bad calendar row.
TZ_EXPORT int32_t BND_YearToEra_normal(int32_t calendarRows, const void* calendar,
                                       const char* western, char* era);
// Western date of an era date of a built-in era that the calendar also holds.
// 0; -1 unknown era; -2 unreadable or outside its era; -3 month; -4 day.
TZ_EXPORT int32_t BND_EraToYear_normal(int32_t calendarRows, const void* calendar, const char* era,
                                       char* western);
// Local time as "%4d%02d%02d%02d%02d%02d%d" (weekday digit 0 Sunday) into a
// buffer of at least BndTimeTextSize bytes. 0; -1 when the clock cannot be read.
TZ_EXPORT int32_t BND_GetTime(char* text);
// Formats a western date: form 1 "2005-04-01", form 2 "2005/04/01".
TZ_EXPORT int32_t BND_YearForm(int32_t form, char* western);
// Formats an era date of a built-in era, forms 1 to 4 ("平成17年04月01日",
// "H17.04.01", "平成17年04月", "平成16年度 17年03月"). The two middle
// arguments are not read.
TZ_EXPORT int32_t BND_EraForm(int32_t form, int32_t unused1, int32_t unused2, char* era);
// Age in whole years, growing on the birthday itself.
TZ_EXPORT int32_t BND_ConvToAge(int32_t calendarRows, const void* calendar, const char* birth,
                                const char* reference, int32_t* age);
// Age in whole years, growing in the birth month; eras by calendar era number.
TZ_EXPORT int32_t BND_ConvToAge1(int32_t calendarRows, const void* calendar, const char* birth,
                                 const char* reference, int32_t* age);
