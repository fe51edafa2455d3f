// Era dates to western dates, shared by the conversion and the age functions.
#pragma once

#include <cstdint>

#include "CalendarRows.h"
#include "RecordFields.h"

namespace brn_date {

// The western date of an era date of a built-in era that the calendar also
// holds, written to `western` on success. 0; -1 unknown era; -2 unreadable or
// outside its era or the calendar; -3 month; -4 day.
int32_t westernOfEraDate(const CalendarRows& calendar, const char* era, DateFields* western);

}  // namespace brn_date
