#include "ostrand/OtherHouseholdList.h"

#include <stdexcept>

namespace ostrand {

const OtherSetai& OtherHouseholdList::operator[](std::size_t i) const {
    static const OtherSetai kNone;
    return i == 0 ? kNone : (*households_)[positionOf(i)];
}

const OtherSetai& OtherHouseholdList::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("OtherSetaiList");
    return (*this)[i];
}

std::size_t OtherHouseholdList::positionOf(std::size_t i) const {
    std::size_t k = i - 1;
    for (const std::size_t left : leftOut_)
        if (left <= k) ++k;
    return (*picked_)[k];
}

void OtherHouseholdList::clear() { *this = OtherHouseholdList{}; }

void OtherHouseholdList::reset() {
    clear();
    prepared_ = true;
}

void OtherHouseholdList::assign(std::shared_ptr<const Households> households,
                                std::shared_ptr<const Positions> picked,
                                std::vector<std::size_t> leftOut, std::size_t revision) {
    prepared_ = true;
    households_ = std::move(households);
    picked_ = std::move(picked);
    leftOut_ = std::move(leftOut);
    revision_ = revision;
}

void OtherHouseholdList::push_back(OtherSetai household) {
    auto households = std::make_shared<Households>();
    auto picked = std::make_shared<Positions>();
    for (std::size_t i = 1; i < size(); ++i) {
        picked->push_back(static_cast<uint32_t>(households->size()));
        households->push_back((*this)[i]);
    }
    picked->push_back(static_cast<uint32_t>(households->size()));
    households->push_back(std::move(household));
    assign(std::move(households), std::move(picked), {});
}

}  // namespace ostrand
