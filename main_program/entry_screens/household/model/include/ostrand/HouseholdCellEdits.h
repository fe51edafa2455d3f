// What the household screen writes into a cell the cursor enters or leaves,
// and the age of a person row from its birth cells. Texts are code page 932.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrand::household {

// The text an amount cell shows for editing in modify mode: without its
// commas. Nullopt for a cell that keeps its text: in grid 1 columns below
// 11, the person total row and the non-amount columns of the persons grid.
std::optional<std::string> enteredCellText(int grid, int column, int row, std::string_view text);

// The text a cell is written back with when the cursor leaves it. In new
// mode only the codes A03 and A05 are zero-padded (the grid formats its
// numbers itself); in modify mode amounts get their commas, the codes and
// the birth year and month their leading zeros, any other text is trimmed
// and loses its commas. Nullopt: the cell keeps its text as typed, which
// is what a value wider than its field does, so that nothing typed is cut.
std::optional<std::string> leftCellText(int grid, int column, int row, std::string_view text,
                                        bool modifyMode);

// The age of a person from the texts of its era, year and month cells,
// counted to ageReferenceDate(): empty when all three are blank, "?" when
// it cannot be computed. The era is the first character of its text; year
// and month are zero-padded to two digits.
std::string personAge(std::string_view era, std::string_view year, std::string_view month);

}  // namespace ostrand::household
