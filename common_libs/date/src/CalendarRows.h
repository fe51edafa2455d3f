// The caller's era calendar: rows of the table library's calendar record.
#pragma once

#include <cstdint>
#include <optional>

#include "Brn_Table.h"

namespace brn_date {

class CalendarRows {
  public:
    CalendarRows(int32_t count, const void* rows)
        : count_(rows == nullptr ? 0 : count), rows_(rows) {}

    int32_t count() const { return count_ > 0 ? count_ : 0; }
    const char* row(int32_t index) const { return bnt::row(rows_, index, CalInfoRec::Size); }

    // The first row whose start and end dates (YYYYMMDD) hold the date.
    std::optional<int32_t> holding(double dateNumber) const;
    // The first row whose era number equals `eraNumber`.
    std::optional<int32_t> withEraNumber(int64_t eraNumber) const;
    // The first row whose era code reads as `eraNumber`.
    std::optional<int32_t> withEraCode(int64_t eraNumber) const;

  private:
    int32_t count_;
    const void* rows_;
};

}  // namespace brn_date
