// The other households of the store file that the household check compares
// with the record in work (OtherSetaiList): element 0 holds no household,
// the households are elements 1 to size() - 1 in file order. A list made
// from a read store file shares that file's households and names them by
// position, so that preparing the list for each record of a re-check copies
// no household.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostrand {

// One other household of the store file: its header and household part.
struct OtherSetai {
    std::string header;
    std::string setai;
};

class OtherHouseholdList {
  public:
    using Households = std::vector<OtherSetai>;
    using Positions = std::vector<uint32_t>;

    // 0 when the list was never prepared (cleared); else 1 + households.
    std::size_t size() const { return prepared_ ? 1 + picked_->size() - leftOut_.size() : 0; }
    bool empty() const { return size() == 0; }
    // Element `i` (0 is the empty element); `at` raises std::out_of_range
    // past the end.
    const OtherSetai& operator[](std::size_t i) const;
    const OtherSetai& at(std::size_t i) const;

    // Not prepared: no element at all.
    void clear();
    // Element 0 only.
    void reset();
    // Elements 1 on: the households of `households` at the positions
    // `picked` (ascending) but for those at `leftOut` (indexes into
    // `picked`, ascending). `revision` tells apart the states of households
    // that are changed in place.
    void assign(std::shared_ptr<const Households> households,
                std::shared_ptr<const Positions> picked, std::vector<std::size_t> leftOut,
                std::size_t revision = 0);
    // One more household at the end.
    void push_back(OtherSetai household);

    // The households the elements are taken from, and the position of
    // element `i` (from 1) among them.
    const std::shared_ptr<const Households>& households() const { return households_; }
    std::size_t revision() const { return revision_; }
    std::size_t positionOf(std::size_t i) const;

  private:
    bool prepared_ = false;
    std::shared_ptr<const Households> households_ = std::make_shared<const Households>();
    std::shared_ptr<const Positions> picked_ = std::make_shared<const Positions>();
    std::vector<std::size_t> leftOut_;
    std::size_t revision_ = 0;
};

}  // namespace ostrand
