// The checked records of a run on their way into the kind's store file: one
// batch of the data store, opened at the first record and written once at
// the end, under the lock the run holds. The batch reads the store whole,
// so it also gives the count of the lines stored before the run.
#pragma once

#include <cstdint>
#include <string>

namespace reception {

class StoreWriter {
  public:
    explicit StoreWriter(int kind) : kind_(kind) {}
    ~StoreWriter();  // an unfinished batch is dropped: the store stays as it was
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Reads the store into the batch: 0 or the store's status.
    int32_t open();
    bool isOpen() const { return open_; }
    // The lines the store held when it was opened.
    int32_t storedLines() const { return storedLines_; }
    // Adds one stamped record with its check status 0, 1 or 2 to the open
    // batch: 0 or the store's status.
    int32_t add(int32_t status, const std::string& line);
    // Writes the store with the added records: 0 or the store's status.
    int32_t finish();
    // True once the store file holds records of this run.
    bool changedStore() const { return changed_; }

  private:
    int kind_;
    bool open_ = false;
    bool changed_ = false;
    int32_t storedLines_ = 0;
};

}  // namespace reception
