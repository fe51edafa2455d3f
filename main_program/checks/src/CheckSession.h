// What the checks keep from one check to the next. A household check works
// out everything else afresh (HouseholdCheckInput); only the numbers of the
// other households of the store file last read outlast it, since a re-check
// of every stored record compares each record with the same households.
// resetCheckSession forgets them.
#pragma once

#include <vector>

#include "ostrand/HouseholdCheckInput.h"
#include "ostrand/OtherHouseholdList.h"

namespace ostrand {

// The numbers of the households `list` is taken from, by position: worked
// out again when the list is taken from another read of the store (or made
// anew) or from a later revision of it, kept while lists are taken from the
// same one.
const std::vector<OtherHouseholdNumbers>& otherHouseholdNumbers(const OtherHouseholdList& list);

void forgetOtherHouseholdNumbers();

}  // namespace ostrand
