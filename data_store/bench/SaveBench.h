// The cost of saving one form into a store of a given number of households,
// against the cost of copying that store durably.
#pragma once

#include <vector>

namespace storebench {

// Prints, for each store size, the median time of a durable copy of the
// store and of a renewal that adds and one that replaces a household, each
// as a ratio to the copy. 0, or 1 when a renewal failed.
int measureSaves(const std::vector<int>& households);

}  // namespace storebench
