// The persons of a household record line (code page 932, header and
// household body): which hold data, and the counts D00 and A17 they give,
// as the household screen stores a form and the re-check of a store reads
// one.
#pragma once

#include <string>
#include <string_view>

namespace ostrand::entry {

// A person holds data when any of its fields but D01 is not blank.
bool personHoldsData(std::string_view person);

// D00 = the highest person with data + 1, A17 the same or one less for a
// deemed household (A06 "1"). Left as they are when no person holds data.
void Set_D00_A17(std::string& line);

}  // namespace ostrand::entry
