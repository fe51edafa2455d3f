// The chunks WROBJECTS30-n (an empty marker) and WROBJECT30-n (the tree of
// layer n: each object as eight items and its property block, children
// right after their frame one depth deeper).
#pragma once

#include "ObjectTreeImpl.h"
#include "report_layout/Storage.h"

namespace report_layout {

Status writeObjectChunks(Storage& storage, int layer, const ObjectTreeImpl& tree, bool printOutput);
// Empties the tree, then reads it; kNewerVersion when a block was refused
// as too new (its object stays, with its defaults).
Status readObjectChunks(Storage& storage, int layer, ObjectTreeImpl& tree, bool printOutput);

}  // namespace report_layout
