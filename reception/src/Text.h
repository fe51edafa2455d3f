// Small text helpers of the reception program: its own texts in code page
// 932, printf-style formatting into a string of any length, and the text of
// a fixed slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/NumberText.h"

namespace reception {

// The code page 932 bytes of one of the program's own texts, written in
// UTF-8. A text without that form is a fault of the program: it is named on
// standard error and the program stops before it does anything.
std::string cp932Text(std::string_view utf8);

// printf-style formatting of code page 932 texts into a string of the
// length the result needs.
std::string format(std::string_view fmt, ...);

// The text before the first NUL of a fixed slot.
std::string_view slotText(const char* slot, std::size_t width);

}  // namespace reception
