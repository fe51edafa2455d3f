/*
 * Reads the numbers of a date record and writes text into its slots, never past a slot's width.
 */
#include "RecordFields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace brn_date {

int32_t readDate(const char* record, BndSlot year, BndSlot month, BndSlot day, DateFields* date) {
    DateFields read{};
    for (auto [slot, value] :
         {std::pair{year, &read.year}, std::pair{month, &read.month}, std::pair{day, &read.day}}) {
        // Numbers gather in a local copy first, so a failing slot leaves the caller's date as it
        // was.
        if (const int32_t status = readNumber(record, slot, value); status != 0) return status;
    }
    *date = read;
    return 0;
}

void formatInto(char* record, BndSlot slot, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(record + slot.offset, static_cast<size_t>(slot.width), format, args);
    va_end(args);
}

void copyInto(char* record, BndSlot slot, std::string_view text) {
    char* at = record + slot.offset;
    // One byte is kept for the terminator; an empty text writes just that.
    const size_t length = std::min(text.size(), static_cast<size_t>(slot.width) - 1);
    std::memcpy(at, text.data(), length);
    at[length] = '\0';
}

}  // namespace brn_date
