#include "CheckSession.h"

#include <memory>

#include "HouseholdItems.h"
#include "ostrand/CheckPredicates.h"

namespace ostrand {
namespace {

namespace hh = rec::household;

// The households the numbers were worked out from, held so that they stay
// the same households while they are kept, and their revision.
struct KeptNumbers {
    std::shared_ptr<const OtherHouseholdList::Households> from;
    std::size_t revision = 0;
    std::vector<OtherHouseholdNumbers> numbers;
};

KeptNumbers& kept() {
    static KeptNumbers k;
    return k;
}

}  // namespace

const std::vector<OtherHouseholdNumbers>& otherHouseholdNumbers(const OtherHouseholdList& list) {
    KeptNumbers& k = kept();
    if (k.from != list.households() || k.revision != list.revision()) {
        k.from = list.households();
        k.revision = list.revision();
        k.numbers.clear();
        for (const OtherSetai& other : *k.from)
            k.numbers.push_back(
                {tz_ValNum(rec::fieldAt(other.setai, hh::kA21)),
                 tz_ValNum(rec::fieldAt(other.setai, household::premium('B', 44))),
                 tz_ValNum(rec::fieldAt(other.setai, household::premium('E', 44)))});
    }
    return k.numbers;
}

void forgetOtherHouseholdNumbers() { kept() = KeptNumbers{}; }

}  // namespace ostrand
