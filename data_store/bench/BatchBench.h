// The cost of a batch that adds households to a store, against the cost of
// copying the final store durably.
#pragma once

namespace storebench {

// Prints, for 1,000 households added to a store of 30,000 and 30,000 to an
// empty one, the median wall and processor time of a durable copy of the
// final store and of the batch (open, additions, commit), each phase apart,
// and the batch as a ratio to the copy. 0, or 1 when a batch failed.
int measureBatches();

}  // namespace storebench
