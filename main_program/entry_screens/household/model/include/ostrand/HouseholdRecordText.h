// A household record line (code page 932, 1855 bytes: header and household
// body) to the texts of the six grids and back, by the cell map. Both
// directions are free of widgets; the screen copies the texts in and out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/HouseholdCellMap.h"
#include "ostrand/HouseholdGrids.h"

namespace ostrand::household {

using PersonAges = std::array<std::string, rec::household::kPersons>;

// The list items of a combo cell (the row's own list: rows may be
// shortened), as the screen made them and keeps them.
using ComboItems = std::function<const std::vector<std::string>&(const HouseholdCell&)>;

// A stored code that no list item matched, with the text its cell was given
// for it. Reading the grids back writes the code again while the cell still
// shows that text; any other choice replaces it.
struct KeptCode {
    const HouseholdCell* cell = nullptr;
    std::string code;
    std::string shownText;
};

struct HouseholdDisplay {
    HouseholdGrids grids;  // the person numbers stand in grid 5 column 2
    std::vector<KeptCode> keptCodes;
    bool personsRenumbered = false;
    std::string line;  // the record with the persons' new numbers (D01)
};

// The record on the grids: grid 0 and 1 by their rules, the premium blocks
// as amounts, the persons in the rows of their numbers after renumbering,
// the ages (by place) in column 9, the totals of row 14. Codes select the
// first item that begins with them; a code no item matches selects the last
// item (A08: none) and is kept. Never fails: a text that is no number is
// shown as stored.
HouseholdDisplay displayHousehold(std::string_view line, const PersonAges& ages,
                                  const ComboItems& items);

// The renumbering of the persons alone (part of displayHousehold): D01 of
// the persons in `line` made to fit the rows; true when any changed.
bool renumberPersons(std::string& line);

struct ReadResult {
    std::string line;                       // the record built from the grids
    PersonAges ages;                        // the age texts of the rows, by person
    std::optional<entry::Finding> finding;  // B0100: a value wider than its field
};

// The grids into a record over `baseLine` (header and D00/A17 kept): every
// cell by its rule, kept codes written back, the persons by their rows,
// Set_D00_A17, D00 and A17 "00" when no person holds data. A value
// wider than its field (code page 932 bytes, commas not counted) is never
// cut: the result then carries B0100 naming the item and its width and the
// cell, and its line is `baseLine` unchanged.
ReadResult readHousehold(const entry::GridTexts& grids, std::span<const KeptCode> keptCodes,
                         std::string_view baseLine);

}  // namespace ostrand::household
