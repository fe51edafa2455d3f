// The member screen's six grids seen as the model's cell texts: code page
// 932 bytes in and out, combo cells by their chosen item.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "ostrand/MemberRecordText.h"

namespace grid {
class GridControl;
}

namespace ostrand::member {

using KumiGrids = std::array<grid::GridControl*, kumi::kGridCount>;

class ScreenGridTexts : public kumi::GridTexts {
  public:
    explicit ScreenGridTexts(const KumiGrids& grids) : grids_(grids) {}
    std::string text(int grid, int column, int row) const override;
    void setText(int grid, int column, int row, const std::string& text) override;

  private:
    KumiGrids grids_;
};

// The list items of each combo cell as the grids hold them, read once per
// cell for the life of this object.
class ScreenComboItems {
  public:
    explicit ScreenComboItems(const KumiGrids& grids) : grids_(grids) {}
    const std::vector<std::string>& operator()(const kumi::MemberCell& cell);

  private:
    KumiGrids grids_;
    std::map<const kumi::MemberCell*, std::vector<std::string>> items_;
};

// Puts the model's display on the grids: combo cells get their item.
void showCells(const KumiGrids& grids, const kumi::MemberDisplay& shown);

}  // namespace ostrand::member
