// What a new form of any kind starts from, and the store it goes to: the
// store file in work, the number a new form takes, the header of a new
// record, and the day the ages of the survey are counted to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "entry/Finding.h"
#include "ostrand/FormKind.h"

namespace ostrand::entry {

// The store file in work: CurrentDataFile in the data folder (DATA).
std::string currentStorePath();

// The number of a new record: the store file's line count plus 1 (deleted
// lines included) when the file exists, 1 when it does not (a symbolic
// link to a file not there yet included); a store that exists but cannot
// be counted gives a B0010 finding naming it with the count's status, and
// one whose name matches two files by letter case and none exactly a B0010
// finding naming it with that cause.
struct Numbering {
    int64_t number = 1;
    std::optional<Finding> finding;
};
Numbering nextNumberingNo(const std::string& storePath);

// The header of a new record: survey year, the number zero-filled to ten
// digits, the form kind, record source "2", check status "0", the rest
// blanks.
std::string newRecordHeader(FormKind kind, std::string_view surveyYear, int64_t numberingNo);

// The day the ages of a survey are counted to (era date GYYMMDD): the survey
// era and year, the month of VAL_USED_YEAR and its 30th, or the month's last
// day when that is earlier.
std::string ageReferenceDate();

}  // namespace ostrand::entry
