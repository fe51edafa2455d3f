// The one table of the insurer form's input cells: for each of the 58
// fields of the insurer body, its item code (the text of the hidden twin
// ssSeqHokensha), the grid, column and row of its cell on the screen and
// the rule that turns field and cell text into each other. Display, reading
// back, the twins and the cell tips all read this table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand::insurer {

inline constexpr int kGridCount = 3;
inline constexpr int kKeyGrid = 0;     // H01 to H03
inline constexpr int kCountGrid = 1;   // K, I and T counts
inline constexpr int kIncomeGrid = 2;  // H04 to H07

// Data columns and rows of each grid (headers not counted).
struct GridShape {
    int columns;
    int rows;
};
inline constexpr std::array<GridShape, kGridCount> kGridShapes{{{3, 1}, {3, 20}, {4, 1}}};

// The count grid's not-applicable places: one cell and one joined block.
inline constexpr int kNotApplicableCol = 3;
inline constexpr int kNotApplicableRow = 15;
inline constexpr int kBlockFirstRow = 17;
inline constexpr int kTotalRow = 16;

// The record line: the 50-byte header followed by the 412-byte body.
inline constexpr std::size_t kLineSize = rec::header::kSize + rec::insurer::kBodySize;
static_assert(kLineSize == 462);

enum class CellRule : uint8_t {
    Code,      // H01, H02: shown as stored; read zero-filled
    Category,  // H03: shown as its short name; read back as its leading code
    Count,     // shown "###,###,##0"; read blank-filled right-aligned
};

struct InsurerCell {
    rec::Item item;
    int grid;
    int column;
    int row;
    CellRule rule;

    std::string_view code() const { return item.name(); }
    int width() const { return item.field.width; }
    // The field's place in the whole record line.
    rec::Field lineField() const { return item.field.shifted(rec::header::kSize); }
};

// The 58 cells in record order.
std::span<const InsurerCell> insurerCells();

// The cell at a place of a grid; nullptr for headers, the not-applicable
// places and places off the grid.
const InsurerCell* findCell(int grid, int column, int row);

}  // namespace ostrand::insurer
