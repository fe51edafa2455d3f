// The households of the store under re-check as they will be stored (D00
// and A17 set), from which the cross-household rules get the other
// households of each record: positions in the re-check's own lines, which
// it shares, so that no household is copied.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ostrand/OtherHouseholdList.h"

namespace ostrand {

class StoreHouseholds final : public OtherHouseholdSource,
                              public std::enable_shared_from_this<StoreHouseholds> {
  public:
    using Lines = std::vector<std::string>;

    // `lines`: the live household lines of the store, in store order.
    explicit StoreHouseholds(std::shared_ptr<const Lines> lines);

    std::size_t size() const override { return lines_->size(); }
    ComparedItems compared(std::size_t position) const override;
    OtherSetai household(std::size_t position) const override;

    // OtherSetaiList for the household in work (CurHeader, CurSetai), as
    // prepareOtherHouseholds picks it: the others whose A21 is "3" or "5"
    // for a record of A21 "3" or "5", those of "1" for "1", none otherwise.
    void prepareOthers() const;

  private:
    std::shared_ptr<const OtherHouseholdList::Positions> positionsOf(
        const std::vector<std::string>& codes) const;

    std::shared_ptr<const Lines> lines_;
    std::unordered_map<std::string, std::vector<std::size_t>> byNumber_;
    mutable std::unordered_map<std::string, std::shared_ptr<const OtherHouseholdList::Positions>>
        byCodes_;
};

}  // namespace ostrand
