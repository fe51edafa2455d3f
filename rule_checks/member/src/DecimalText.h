// Numbers of the member form read as plain decimal text.
#pragma once

#include <string_view>

namespace member {

// Leading white space, an optional sign, digits with an optional decimal
// point and exponent; reading stops at the first other character, and a text
// without digits reads as 0. The decimal point is always ".", whatever the
// process locale says.
double decimalValue(std::string_view text);

}  // namespace member
