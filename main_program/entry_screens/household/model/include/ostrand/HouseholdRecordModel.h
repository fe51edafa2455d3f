// The household record in memory (CurHeader, CurSetai, CurSetaiin) and the
// grids: what the screen's SetData does without widgets, the record a new
// form starts from, and the ages of a stored household.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrand/HouseholdGrids.h"
#include "ostrand/HouseholdRecordText.h"

namespace ostrand::household {

// The record in memory as one line of 1855 bytes, and back.
std::string currentHouseholdLine();
void setCurrentHousehold(std::string_view line);

// The record a new form starts from: what reading its grids makes of them
// over a new header with the next number. A store that cannot be counted
// gives number 1 here; the check run reports it.
ReadResult newHouseholdRecord(const entry::GridTexts& grids);

// The grids into the record in memory. In new mode the header is made anew
// with the next number of the household store in the data folder. Then
// OtherSetaiList follows A21: "3" or "5" lists the households of both codes,
// "1" those of "1", any other value none. On a finding nothing in memory
// changes.
std::optional<entry::Finding> storeGrids(const entry::GridTexts& grids,
                                         std::span<const KeptCode> keptCodes, PersonAges& ages);

// The age of each person of a record line by place: empty for a blank birth
// month, "?" when it cannot be computed; every era of the calendar counts.
PersonAges householdAges(std::string_view line);

}  // namespace ostrand::household
