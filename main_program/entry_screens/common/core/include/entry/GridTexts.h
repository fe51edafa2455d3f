// The texts of an entry form's grids as its model reads and writes them:
// code page 932 bytes, cell by cell, whether on a screen or in memory.
#pragma once

#include <cstddef>
#include <string>

namespace ostrand::entry {

// Reading and writing the text of a data cell (column, row from 1).
class GridTexts {
  public:
    virtual ~GridTexts() = default;
    virtual std::string text(int grid, int column, int row) const = 0;
    virtual void setText(int grid, int column, int row, const std::string& text) = 0;
};

// What a cell text of `characters` characters reads as when code page 932
// cannot hold one of them: longer than any field, so that reading the grids
// back refuses it (B0100, the cursor on the cell) instead of cutting it,
// dropping it or storing a stand-in character.
std::string textBeyondCodePage(std::size_t characters);

}  // namespace ostrand::entry
