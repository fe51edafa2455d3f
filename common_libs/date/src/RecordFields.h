// Reading and writing the text slots of date records and calendar rows.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Brn_Date.h"
#include "Brn_String.h"
#include "platform/NumberText.h"

namespace brn_date {

// A numeric slot as the system's number reader reads it: 0, -1 when the text
// does not fit its slot, -7 for any character but digits, blanks ahead and
// one minus sign.
template <typename Slot>
int32_t readNumber(const char* record, Slot slot, double* value) {
    return BNS_AscToBin(slot.width, record + slot.offset, value);
}

// Year, month and day of a date record, as numbers.
struct DateFields {
    double year;
    double month;
    double day;
};

// Reads the year, month and day slots in that order: 0, or the status of the
// first slot that fails (-1 too long, -7 not numeric).
int32_t readDate(const char* record, BndSlot year, BndSlot month, BndSlot day, DateFields* date);
inline int32_t readWesternDate(const char* record, DateFields* date) {
    return readDate(record, WesternDateRecord::Year, WesternDateRecord::Month,
                    WesternDateRecord::Day, date);
}
inline int32_t readEraDate(const char* record, DateFields* date) {
    return readDate(record, EraDateRecord::Year, EraDateRecord::Month, EraDateRecord::Day, date);
}

// A numeric slot read leniently, as atoi reads its text.
template <typename Slot>
int32_t leadingNumber(const char* record, Slot slot) {
    const char* at = record + slot.offset;
    return platform::leadingNumber({at, ::strnlen(at, static_cast<size_t>(slot.width))});
}

// The text of a slot: the bytes before its terminator, at most width - 1.
template <typename Slot>
std::string_view slotText(const char* record, Slot slot) {
    const char* at = record + slot.offset;
    size_t length = 0;
    while (length + 1 < static_cast<size_t>(slot.width) && at[length] != '\0') ++length;
    return {at, length};
}

// Formats into a slot, cut to the slot with its terminator.
void formatInto(char* record, BndSlot slot, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Copies a text into a slot, cut to the slot with its terminator.
void copyInto(char* record, BndSlot slot, std::string_view text);

}  // namespace brn_date
