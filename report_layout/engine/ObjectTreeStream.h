// The chunks WROBJECTS30-n (an empty marker) and WROBJECT30-n (the tree of
// layer n: each object as eight items and its property block, children
// right after their frame one depth deeper).
#pragma once

#include <utility>
#include <vector>

#include "ObjectTreeImpl.h"
#include "report_layout/Storage.h"

namespace report_layout {

// The rectangles of the objects a load made, as the file holds them, kept
// until every layer is read: only the whole file tells their unit.
class ReadRects {
  public:
    void add(ObjectNode& node, const Rect& stored) { read_.emplace_back(&node, stored); }
    // Gives each object read its rectangle in 1/10000 mm; kDamaged, changing
    // none, when an edge lies beyond 2 m in the report's unit and in
    // 1/10000 mm alike.
    Status settle() const;

  private:
    std::vector<std::pair<ObjectNode*, Rect>> read_;
};

// The edges go into the file in the report's unit as Unit, CPI and LPI
// stand.
Status writeObjectChunks(Storage& storage, int layer, const ObjectTreeImpl& tree, bool printOutput);
// Empties the tree, then reads it, its rectangles into `rects`;
// kNewerVersion when a block was refused as too new (its object stays,
// with its defaults).
Status readObjectChunks(Storage& storage, int layer, ObjectTreeImpl& tree, bool printOutput,
                        ReadRects& rects);

}  // namespace report_layout
