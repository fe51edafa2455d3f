// What the member screen's cells become as the cursor moves, without
// widgets: the text a cell is given when the cursor leaves it or, in modify
// mode, enters it, and the age a household row shows.
#pragma once

#include <optional>
#include <string>

namespace ostrand::member {

// The text of a cell the cursor leaves in work mode 1 or 2 (`modify`):
// the extraction number zero-filled; in modify mode amounts with thousands
// separators and a birth year or month of two digits, every other text cell
// trimmed and without commas. Nothing is ever cut. nullopt: the cell stays.
std::optional<std::string> leftCellText(int grid, int column, int row, const std::string& text,
                                        bool modify);

// The text of an amount cell the cursor enters in modify mode: without
// commas, so that the user edits the digits. nullopt: the cell stays.
std::optional<std::string> enteredCellText(int grid, int column, int row, const std::string& text);

// The age of a household row from its era cell (the chosen item), year and
// month: empty when the three are empty, "?" when it cannot be computed.
std::string rowAge(const std::string& era, const std::string& year, const std::string& month);

}  // namespace ostrand::member
