// The required items of a member form (ChkHissuItem): the extraction number
// and the member's relationship, as their cells hold them.
#pragma once

#include <optional>
#include <string>

#include "ostrand/MemberRecordText.h"

namespace ostrand::member {

// The first missing or invalid item with its message and cell: an
// extraction number empty or all zeros (B0120), or anything but ASCII
// digits of value 1 to 99999 (B0100); an empty relationship (B0120).
std::optional<Finding> ChkHissuItem(const std::string& extraction, const std::string& relationship);

}  // namespace ostrand::member
