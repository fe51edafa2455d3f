// The check of the prefecture's group entries: each group's current count
// must lie strictly within its rate times the surveyed count, one either
// side; a group with nothing surveyed takes no count. Counts are 64-bit, so
// no entry within the cells' ranges overflows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ostrand::sheets {

// Groups A to E.
inline constexpr std::array<int64_t, 5> kGroupRates{50, 100, 150, 200, 400};

// A count cell's text as a whole number (separators allowed); an empty
// text is 0; nullopt when it is no number.
std::optional<int64_t> countValue(const std::string& text);

bool groupEntryPasses(int64_t rate, int64_t surveyed, int64_t current);

// Sets the pending message B0160 that states the rule (it does not say
// which group failed).
void setGroupRangeMessage();

}  // namespace ostrand::sheets
