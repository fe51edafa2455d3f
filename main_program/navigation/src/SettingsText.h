// Small text rules of the basic settings: digits and the fixed marker
// texts of the configuration file.
#pragma once

#include <string>
#include <string_view>

namespace ostrand::nav {

// The marker stored for an insurer value that is not set.
inline constexpr std::string_view kNotFound = "NOT FOUND";
// The marker stored for a target flag that is not set.
inline constexpr std::string_view kFlagNotSet = "0";

// "―" (code page 932): no submission file of the form kind.
const std::string& noSubmissionDate();

// Exactly `n` ASCII digits.
bool isDigits(std::string_view text, std::size_t n);

}  // namespace ostrand::nav
