// More of the household record in work for the later household rules, on
// top of the item readers and ages of the person rules: the items A22 and
// A23 of the header, premium items by block and number, exact products, and
// each person's age worked out once per rule block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "HouseholdItems.h"
#include "HouseholdPersons.h"

namespace ostrand::household {

using rec::Field;
namespace hh = rec::household;

// A one-character item as stored is one of `chars`.
inline bool oneOf(std::string_view stored, std::string_view chars) {
    return stored.size() == 1 && chars.find(stored.front()) != std::string_view::npos;
}

// An item of the record header (CurHeader) as stored.
std::string_view headerItem(Field field);

// Item `number` of premium block 'B', 'E' or 'C' (B03 is premium('B', 3)).
constexpr Field premium(char block, int number) {
    const int line = (number - 1) / 20;
    const int rowIndex = (block == 'B' ? 0 : block == 'E' ? 3 : 6) + line;
    return hh::kPremiumRows[static_cast<std::size_t>(rowIndex)].item(number - 20 * line);
}
static_assert(premium('B', 5).offset == 99 && premium('E', 44).offset == 591 &&
              premium('C', 49).offset == 923);

// "B03", "E44".
std::string premiumCode(char block, int number);

// a × k, exact; Overflow past the range.
Fixed4 times(Fixed4 a, int64_t k);
// A double brought back to four decimals: rounded to 15 significant digits,
// then to four decimals half to even.
Fixed4 fixedFromDouble(double value);

// The ages of the persons at one reference date, each worked out once.
class PersonAges {
  public:
    explicit PersonAges(std::string reference) : reference_(std::move(reference)) {}
    std::optional<int32_t> of(int person);

  private:
    std::string reference_;
    std::array<std::optional<std::optional<int32_t>>, hh::kPersons> ages_{};
};

}  // namespace ostrand::household
