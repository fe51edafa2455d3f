// An insurer record line (code page 932, 462 bytes: header and insurer
// body) to the texts of the three grids and back, by the cell map. Both
// directions are free of widgets; the screen copies the texts in and out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/Finding.h"
#include "entry/GridTexts.h"
#include "ostrand/InsurerCellMap.h"

namespace ostrand::insurer {

using entry::Finding;
using entry::GridTexts;

// The text a category cell shows for a code: the code's short name, which
// begins with the code, or the code followed by " ＊＊＊" when the code
// table has none.
std::string categoryText(const std::string& code);

// The record on the grids: H01 and H02 as stored, H03 as its category text,
// every count and income in the display form "###,###,##0" (blank: empty).
void displayInsurer(std::string_view line, GridTexts& grids);

struct ReadResult {
    std::string line;
    std::optional<Finding> finding;  // B0100: a value wider than its field
};

// The grids into a record over `baseLine` (its header kept): H01 and H02
// zero-filled, H03 from the category cell when it begins with two ASCII
// digits (else the base's code stays), counts and incomes right-aligned
// with blanks. A value wider than its field without its commas is never
// cut: the result then carries B0100 naming the item and its cell, and its
// line is `baseLine` unchanged.
ReadResult readInsurer(const GridTexts& grids, std::string_view baseLine);

}  // namespace ostrand::insurer
