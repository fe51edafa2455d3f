/*
 * Presents chosen households of a shared source as a list whose real entries start at index 1;
 * index 0 reads as an empty household. Each access maps the index through the picked positions,
 * skipping those left out, and asks the source. Replacing the list therefore copies no household
 * texts, except in push_back, which builds a new source.
 */
#include "ostrand/OtherHouseholdList.h"

#include <numeric>
#include <stdexcept>

#include "SurveyRecords.h"

namespace ostrand {
namespace {

// Households held as texts: those a list is given one by one.
class HeldHouseholds final : public OtherHouseholdSource {
  public:
    explicit HeldHouseholds(std::vector<OtherSetai> households)
        : households_(std::move(households)) {}

    std::size_t size() const override { return households_.size(); }
    ComparedItems compared(std::size_t position) const override {
        return comparedItems(households_[position].setai);
    }
    OtherSetai household(std::size_t position) const override { return households_[position]; }

  private:
    std::vector<OtherSetai> households_;
};

}  // namespace

// The items are views into the given text, which must outlive them.
ComparedItems comparedItems(std::string_view householdPart) {
    namespace hh = rec::household;
    return {rec::fieldAt(householdPart, hh::kA21), rec::fieldAt(householdPart, hh::kB44),
            rec::fieldAt(householdPart, hh::kE44)};
}

std::shared_ptr<const OtherHouseholdSource> OtherHouseholdList::noHouseholds() {
    static const auto none = std::make_shared<const HeldHouseholds>(std::vector<OtherSetai>{});
    return none;
}

// The index is not checked here; at() does that.
OtherSetai OtherHouseholdList::operator[](std::size_t i) const {
    return i == 0 ? OtherSetai{} : source_->household(positionOf(i));
}

OtherSetai OtherHouseholdList::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("OtherSetaiList");
    return (*this)[i];
}

ComparedItems OtherHouseholdList::compared(std::size_t i) const {
    return i == 0 ? ComparedItems{} : source_->compared(positionOf(i));
}

// Needs leftOut_ ascending. With 1 and 3 left out, i = 3 starts at k = 2, steps to 3 and then to
// 4, so the third entry is picked[4].
std::size_t OtherHouseholdList::positionOf(std::size_t i) const {
    std::size_t k = i - 1;
    for (const std::size_t left : leftOut_)
        if (left <= k) ++k;
    return (*picked_)[k];
}

void OtherHouseholdList::clear() { *this = OtherHouseholdList{}; }

// Unlike clear(), this leaves an empty list that counts as prepared.
void OtherHouseholdList::reset() {
    clear();
    prepared_ = true;
}

void OtherHouseholdList::assign(std::shared_ptr<const OtherHouseholdSource> source,
                                std::shared_ptr<const Positions> picked,
                                std::vector<std::size_t> leftOut, std::size_t revision) {
    prepared_ = true;
    source_ = std::move(source);
    picked_ = std::move(picked);
    leftOut_ = std::move(leftOut);
    revision_ = revision;
}

// Gathers the visible entries into a new source, so left-out ones are gone for good and positions
// restart at 0. Each call copies the whole list.
void OtherHouseholdList::push_back(OtherSetai household) {
    std::vector<OtherSetai> households;
    for (std::size_t i = 1; i < size(); ++i) households.push_back((*this)[i]);
    households.push_back(std::move(household));
    auto picked = std::make_shared<Positions>(households.size());
    std::iota(picked->begin(), picked->end(), uint32_t{0});
    assign(std::make_shared<const HeldHouseholds>(std::move(households)), std::move(picked), {});
}

}  // namespace ostrand
