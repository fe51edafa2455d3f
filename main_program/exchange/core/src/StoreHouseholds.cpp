/*
 * Gives the cross-household rules the other households of a record as positions in shared lines.
 * The constructor indexes the lines by numbering number. prepareOthers reads the household in work
 * from the program state, gets the positions for its A21 through positionsOf, and hands them on
 * with this object as their source.
 */
#include "StoreHouseholds.h"

#include <algorithm>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

namespace hh = rec::household;

std::string trimmedField(std::string_view line, rec::Field f) {
    return trimBlanks(rec::fieldAt(line, f));
}

}  // namespace

StoreHouseholds::StoreHouseholds(std::shared_ptr<const Lines> lines) : lines_(std::move(lines)) {
    for (std::size_t p = 0; p < lines_->size(); ++p)
        byNumber_[trimmedField((*lines_)[p], rec::header::kNumberingNo)].push_back(p);
}

ComparedItems StoreHouseholds::compared(std::size_t position) const {
    // The line must be at least as long as the header, or substr throws std::out_of_range.
    return comparedItems(std::string_view((*lines_)[position]).substr(rec::header::kSize));
}

OtherSetai StoreHouseholds::household(std::size_t position) const {
    const std::string& line = (*lines_)[position];
    return {line.substr(0, rec::header::kSize), line.substr(rec::header::kSize, hh::kPartSize)};
}

std::shared_ptr<const OtherHouseholdList::Positions> StoreHouseholds::positionsOf(
    const std::vector<std::string>& codes) const {
    // The first code alone is the cache key. This holds while sets with different contents start
    // differently, as {"3", "5"} and {"1"} do. An empty result is cached too, since only a null
    // pointer means not yet built.
    std::shared_ptr<const OtherHouseholdList::Positions>& known = byCodes_[codes.front()];
    if (!known) {
        auto positions = std::make_shared<OtherHouseholdList::Positions>();
        for (std::size_t p = 0; p < size(); ++p)
            if (std::find(codes.begin(), codes.end(), blankTrimmed(compared(p).a21)) != codes.end())
                positions->push_back(static_cast<uint32_t>(p));
        known = std::move(positions);
    }
    return known;
}

void StoreHouseholds::prepareOthers() const {
    ProgramState& s = state();
    const std::string a21 = trimmedField(s.CurSetai, hh::kA21);
    std::vector<std::string> codes;
    if (a21 == "3" || a21 == "5") codes = {"3", "5"};
    if (a21 == "1") codes = {"1"};
    if (codes.empty()) {
        s.OtherSetaiList.reset();
        return;
    }
    const std::shared_ptr<const OtherHouseholdList::Positions> picked = positionsOf(codes);
    // The record in work itself is left out.
    std::vector<std::size_t> leftOut;
    // leftOut holds indexes into `picked`, not store positions: with picked 2, 5, 9 and own
    // position 5 it gets 1. The binary search needs `picked` ascending, which positionsOf ensures
    // by scanning in store order.
    if (const auto own = byNumber_.find(trimmedField(s.CurHeader, rec::header::kNumberingNo));
        own != byNumber_.end())
        for (const std::size_t position : own->second)
            if (const auto at = std::lower_bound(picked->begin(), picked->end(), position);
                at != picked->end() && *at == position)
                leftOut.push_back(static_cast<std::size_t>(at - picked->begin()));
    s.OtherSetaiList.assign(shared_from_this(), picked, std::move(leftOut));
}

}  // namespace ostrand
