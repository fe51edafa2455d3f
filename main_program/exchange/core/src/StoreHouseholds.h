// The households of the store under re-check as they will be stored (D00
// and A17 set), kept from the one read of the store, from which the
// cross-household rules get the other households of each record.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ostrand/OtherHouseholdList.h"

namespace ostrand {

class StoreHouseholds {
  public:
    // One live household line of the store, in store order.
    void add(std::string_view line);

    // OtherSetaiList for the household in work (CurHeader, CurSetai), as
    // prepareOtherHouseholds picks it: the others whose A21 is "3" or "5"
    // for a record of A21 "3" or "5", those of "1" for "1", none otherwise.
    void prepareOthers() const;

  private:
    std::shared_ptr<const OtherHouseholdList::Positions> positionsOf(
        const std::vector<std::string>& codes) const;

    std::shared_ptr<OtherHouseholdList::Households> households_ =
        std::make_shared<OtherHouseholdList::Households>();
    std::vector<std::string> a21s_;
    std::unordered_map<std::string, std::vector<std::size_t>> byNumber_;
    mutable std::unordered_map<std::string, std::shared_ptr<const OtherHouseholdList::Positions>>
        byCodes_;
};

}  // namespace ostrand
