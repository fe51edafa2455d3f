// The insurer screen's three grids seen as the model's cell texts: code
// page 932 bytes in and out.
#pragma once

#include <array>
#include <string>

#include "ostrand/InsurerRecordText.h"

namespace grid {
class GridControl;
}

namespace ostrand::hoken {

using HokenshaGrids = std::array<grid::GridControl*, kGridCount>;

class ScreenGridTexts : public GridTexts {
  public:
    explicit ScreenGridTexts(const HokenshaGrids& grids) : grids_(grids) {}
    std::string text(int grid, int column, int row) const override;
    // A write the cell refuses (a sum cell of new mode) leaves it as it is.
    void setText(int grid, int column, int row, const std::string& text) override;

  private:
    HokenshaGrids grids_;
};

}  // namespace ostrand::hoken
