#include "StoreHouseholds.h"

#include <algorithm>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

std::string trimmedField(std::string_view line, rec::Field f) {
    return trimBlanks(rec::fieldAt(line, f));
}

}  // namespace

void StoreHouseholds::add(std::string_view line) {
    byNumber_[trimmedField(line, rec::header::kNumberingNo)].push_back(households_->size());
    a21s_.push_back(trimmedField(line, rec::inLine(rec::household::kA21)));
    households_->push_back(
        {std::string(line.substr(0, rec::header::kSize)),
         std::string(line.substr(rec::header::kSize, rec::household::kPartSize))});
}

std::shared_ptr<const OtherHouseholdList::Positions> StoreHouseholds::positionsOf(
    const std::vector<std::string>& codes) const {
    std::shared_ptr<const OtherHouseholdList::Positions>& known = byCodes_[codes.front()];
    if (!known) {
        auto positions = std::make_shared<OtherHouseholdList::Positions>();
        for (std::size_t p = 0; p < a21s_.size(); ++p)
            if (std::find(codes.begin(), codes.end(), a21s_[p]) != codes.end())
                positions->push_back(static_cast<uint32_t>(p));
        known = std::move(positions);
    }
    return known;
}

void StoreHouseholds::prepareOthers() const {
    ProgramState& s = state();
    const std::string a21 = trimmedField(s.CurSetai, rec::household::kA21);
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
    if (const auto own = byNumber_.find(trimmedField(s.CurHeader, rec::header::kNumberingNo));
        own != byNumber_.end())
        for (const std::size_t position : own->second)
            if (const auto at = std::lower_bound(picked->begin(), picked->end(), position);
                at != picked->end() && *at == position)
                leftOut.push_back(static_cast<std::size_t>(at - picked->begin()));
    s.OtherSetaiList.assign(households_, picked, std::move(leftOut));
}

}  // namespace ostrand
