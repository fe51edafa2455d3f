// Small text helpers of the reception program: printf-style formatting into
// a string of any length, and the text of a fixed slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NumberText.h"

namespace reception {

// printf-style formatting of code page 932 texts into a string of the
// length the result needs.
std::string format(std::string_view fmt, ...);

// The text before the first NUL of a fixed slot.
std::string_view slotText(const char* slot, std::size_t width);

}  // namespace reception
