// The texts of the household form's six grids in memory: what the screen
// shows and reads back, cell by cell, as code page 932 bytes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "entry/Finding.h"
#include "entry/GridTexts.h"
#include "ostrand/HouseholdCellMap.h"

namespace ostrand::household {

// One cell: its text and, for a combo cell, the index of the chosen list
// item (-1 none; the text is then empty).
struct GridCell {
    std::string text;
    int item = -1;
    bool operator==(const GridCell&) const = default;
};

// Every data cell of the six grids (the shapes of kGridShapes), all empty
// at first; positions off a grid are a programming error.
class HouseholdGrids : public entry::GridTexts {
  public:
    HouseholdGrids();
    GridCell& cell(int grid, int column, int row);
    const GridCell& cell(int grid, int column, int row) const;
    GridCell& cell(const HouseholdCell& c) { return cell(c.grid, c.column, c.row); }
    const GridCell& cell(const HouseholdCell& c) const { return cell(c.grid, c.column, c.row); }

    std::string text(int grid, int column, int row) const override;
    void setText(int grid, int column, int row, const std::string& text) override;
    bool operator==(const HouseholdGrids&) const = default;

  private:
    std::array<std::vector<GridCell>, kGridCount> cells_;
};

}  // namespace ostrand::household
