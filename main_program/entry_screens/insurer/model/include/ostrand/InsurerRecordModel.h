// The insurer record in memory (CurHeader, CurHokensha) and the grids: what
// the screen's SetData does without widgets and the body a new form starts
// from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ostrand/InsurerRecordText.h"

namespace ostrand::insurer {

// The record in memory as one line of 462 bytes, and back.
std::string currentInsurerLine();
void setCurrentInsurer(std::string_view line);

// The body a new form starts from: the installation's prefecture number,
// insurer number and category, every count and income blank.
std::string newInsurerBody();

// The title of the income grid: the era name and era year of 1 October of
// the year before the survey year, then "年所得"; nullopt when the calendar
// has no era for that day or no row for that era.
std::optional<std::string> incomeTitle(std::string_view surveyYear);

// The grids into the record in memory. In new mode the header is made anew
// with the next number of the insurer store: the store's line count plus 1
// (deleted lines included), 1 when the file is missing; a store that cannot
// be counted gives B0010. On a finding nothing in memory changes.
std::optional<Finding> storeGrids(const GridTexts& grids);

}  // namespace ostrand::insurer
