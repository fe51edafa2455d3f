// The positions of the kept households by their trimmed numbering number:
// one open-addressing table of positions, with each household's number
// kept beside it at a fixed width, so that indexing tens of thousands of
// households allocates nothing per household. A number may have several
// households; positions are given in the order 0, 1, 2, ... and stay.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"

namespace ostrand {

class HouseholdNumberIndex {
  public:
    void reserve(std::size_t households);
    // Indexes the next position (size()) under the numbering number field
    // `number` as stored; it is compared trimmed.
    void add(std::string_view number);
    std::size_t size() const { return numbers_.size(); }
    // The positions of the trimmed number `number`, ascending.
    std::vector<uint32_t> positionsOf(std::string_view number) const;

  private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    using Number = std::array<char, rec::header::kNumberingNo.width>;

    std::string_view trimmedNumber(uint32_t position) const;
    // The first slot of `number`'s probe sequence.
    std::size_t firstSlot(std::string_view number) const;
    void place(uint32_t position);
    void grow(std::size_t households);

    std::vector<Number> numbers_;  // by position
    std::vector<uint32_t> slots_;  // positions, kEmpty for none
};

}  // namespace ostrand
