// The household record in memory (CurHeader, CurSetai, CurSetaiin) and the
// grids: what the screen's SetData does without widgets, the header and
// number of a new record, and the ages of a stored household.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrand/HouseholdGrids.h"
#include "ostrand/HouseholdRecordText.h"

namespace ostrand::setai {

// The record in memory as one line of 1855 bytes, and back.
std::string currentHouseholdLine();
void setCurrentHousehold(std::string_view line);

// The number of a new record: the store file's line count plus 1 (deleted
// lines included) when the file exists, 1 when it does not; a store that
// exists but cannot be counted gives a B0010 finding naming it.
struct Numbering {
    int64_t number = 1;
    std::optional<ModelFinding> finding;
};
Numbering nextNumberingNo(const std::string& storePath);

// The header of a new record: survey year, the number zero-filled to ten
// digits, form kind "2", record source "2", check status "0", the rest
// blanks.
std::string newRecordHeader(std::string_view surveyYear, int64_t numberingNo);

// The household store file of the installation (DATA and CurrentDataFile).
std::string householdStorePath();

// The record a new form starts from: what reading its grids makes of them
// over a new header with the next number. A store that cannot be counted
// gives number 1 here; the check run reports it.
ReadResult newHouseholdRecord(const GridTexts& grids);

// The grids into the record in memory. In new mode (work mode 1) the header
// is made anew with the next number of the household store in the data
// folder. Then OtherSetaiList follows A21: "3" or "5" lists the households
// of both codes, "1" those of "1", any other value none. On a finding
// nothing in memory changes.
std::optional<ModelFinding> storeGrids(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                                       PersonAges& ages);

// The day the ages of a survey are counted to (era date GYYMMDD): the survey
// era and year, the month of VAL_USED_YEAR and its 30th, or the month's last
// day when that is earlier.
std::string ageReferenceDate();

// The age of each person of a record line by place: empty for a blank birth
// month, "?" when it cannot be computed; every era of the calendar counts.
PersonAges householdAges(std::string_view line);

}  // namespace ostrand::setai
