// Small text rules of the basic settings: digits and the fixed marker
// texts of the configuration file.
#pragma once

#include <string>
#include <string_view>

#include "ostrand/SubmissionWithdrawal.h"

namespace ostrand::nav {

// The marker stored for an insurer value that is not set.
inline constexpr std::string_view kNotFound = "NOT FOUND";
// The marker stored for a target flag that is not set.
inline constexpr std::string_view kFlagNotSet = "0";

// Exactly `n` ASCII digits.
bool isDigits(std::string_view text, std::size_t n);

}  // namespace ostrand::nav
