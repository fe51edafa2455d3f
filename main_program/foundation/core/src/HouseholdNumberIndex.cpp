/*
 * Numbers are stored in order of arrival, and a hash table with linear probing holds their
 * positions. Adding grows the table first, so empty slots remain to end a probe, and nothing is
 * ever removed that could break a chain.
 */
#include "HouseholdNumberIndex.h"

#include <algorithm>
#include <functional>

#include "ostrand/Sjis.h"

namespace ostrand {

void HouseholdNumberIndex::reserve(std::size_t households) {
    numbers_.reserve(households);
    grow(households);
}

void HouseholdNumberIndex::add(std::string_view number) {
    // Grown before the number is stored: a rebuild places every stored number, so the new one
    // would otherwise be placed twice.
    grow(numbers_.size() + 1);
    Number& kept = numbers_.emplace_back();
    kept.fill(' ');
    number.substr(0, kept.size()).copy(kept.data(), kept.size());
    place(static_cast<uint32_t>(numbers_.size() - 1));
}

std::vector<uint32_t> HouseholdNumberIndex::positionsOf(std::string_view number) const {
    std::vector<uint32_t> positions;
    if (slots_.empty()) return positions;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = firstSlot(number); slots_[at] != kEmpty; at = (at + 1) & mask)
        if (trimmedNumber(slots_[at]) == number) positions.push_back(slots_[at]);
    // Wrapped probes and rebuilds can meet the positions out of order.
    std::ranges::sort(positions);
    return positions;
}

std::string_view HouseholdNumberIndex::trimmedNumber(uint32_t position) const {
    const Number& number = numbers_[position];
    return blankTrimmed(std::string_view(number.data(), number.size()));
}

std::size_t HouseholdNumberIndex::firstSlot(std::string_view number) const {
    return std::hash<std::string_view>{}(number) & (slots_.size() - 1);
}

void HouseholdNumberIndex::place(uint32_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = firstSlot(trimmedNumber(position));
    while (slots_[at] != kEmpty) at = (at + 1) & mask;
    slots_[at] = position;
}

void HouseholdNumberIndex::grow(std::size_t households) {
    // At most half the slots taken, so that probes stay short.
    if (2 * households <= slots_.size()) return;
    // The size stays a power of two because probes wrap by mask: 100 households need 200 slots, so
    // 64 doubles to 256.
    std::size_t size = std::max<std::size_t>(64, slots_.size());
    while (2 * households > size) size *= 2;
    slots_.assign(size, kEmpty);
    for (uint32_t position = 0; position < numbers_.size(); ++position) place(position);
}

}  // namespace ostrand
