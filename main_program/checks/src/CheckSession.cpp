#include "CheckSession.h"

#include <memory>

#include "HouseholdItems.h"
#include "ostrand/CheckPredicates.h"

namespace ostrand {
namespace {

namespace hh = rec::household;
static_assert(hh::kB44 == household::premium('B', 44) && hh::kE44 == household::premium('E', 44));

// The households the numbers were worked out from, held so that they stay
// the same households while they are kept, and their revision.
struct KeptNumbers {
    std::shared_ptr<const OtherHouseholdSource> from;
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
    if (k.from != list.source() || k.revision != list.revision()) {
        k.from = list.source();
        k.revision = list.revision();
        k.numbers.clear();
        k.numbers.reserve(k.from->size());
        for (std::size_t p = 0; p < k.from->size(); ++p) {
            const ComparedItems other = k.from->compared(p);
            k.numbers.push_back({tz_ValNum(other.a21), tz_ValNum(other.b44), tz_ValNum(other.e44)});
        }
    }
    return k.numbers;
}

void forgetOtherHouseholdNumbers() { kept() = KeptNumbers{}; }

}  // namespace ostrand
