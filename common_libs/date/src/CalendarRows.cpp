/*
 * Searches the caller's calendar rows from first to last and gives the index of the first match,
 * or nullopt when none matches or the calendar is empty.
 */
#include "CalendarRows.h"

#include "RecordFields.h"

namespace brn_date {

std::optional<int32_t> CalendarRows::holding(double dateNumber) const {
    for (int32_t i = 0; i < count(); ++i) {
        double start = 0;
        double end = 0;
        // A row whose dates cannot be read is passed over, so the rows after it are still tried.
        if (readNumber(row(i), CalInfoRec::StartDate, &start) != 0 ||
            readNumber(row(i), CalInfoRec::EndDate, &end) != 0) {
            continue;
        }
        if (start <= dateNumber && dateNumber <= end) return i;
    }
    return std::nullopt;
}

std::optional<int32_t> CalendarRows::withEraNumber(int64_t eraNumber) const {
    for (int32_t i = 0; i < count(); ++i) {
        if (bnt::int32(row(i), CalInfoRec::EraNo) == eraNumber) return i;
    }
    return std::nullopt;
}

std::optional<int32_t> CalendarRows::withEraCode(int64_t eraNumber) const {
    for (int32_t i = 0; i < count(); ++i) {
        if (leadingNumber(row(i), CalInfoRec::EraCode) == eraNumber) return i;
    }
    return std::nullopt;
}

}  // namespace brn_date
