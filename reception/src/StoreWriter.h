// The checked records of a run on their way into the kind's store file.
#pragma once

#include <cstdint>
#include <string>

namespace reception {

class StoreWriter {
  public:
    explicit StoreWriter(int kind) : kind_(kind) {}

    // Stores one stamped record with its check status 0, 1 or 2: 0 or the
    // store's status.
    int32_t add(int32_t status, const std::string& line);
    // Completes the run's additions: 0 or the store's status.
    int32_t finish();
    // True once the store file holds records of this run.
    bool changedStore() const { return changed_; }

  private:
    int kind_;
    bool changed_ = false;
};

}  // namespace reception
