// One check of the household record in work. While it runs, the record, the
// settings and the tables stay as they are, so what its rules work out from
// them (the reference dates, the persons' ages, the numbers of the items)
// holds for the whole check and is worked out once. Checks nest: the
// outermost one numbers the check; outside a check nothing is kept.
#pragma once

#include <cstdint>

namespace ostrand::household {

class CheckOfRecord {
  public:
    CheckOfRecord();
    ~CheckOfRecord();
    CheckOfRecord(const CheckOfRecord&) = delete;
    CheckOfRecord& operator=(const CheckOfRecord&) = delete;

    // The check in progress, numbered from 1 and never again; 0 outside a
    // check.
    static uint64_t current();
};

}  // namespace ostrand::household
