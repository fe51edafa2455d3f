// Small text helpers of the reception program: printf-style formatting into
// a string of any length, and numbers read from their leading digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reception {

// printf-style formatting of code page 932 texts into a string of the
// length the result needs.
std::string format(std::string_view fmt, ...);

// The number of a text's leading digits: blanks and one sign allowed in
// front, reading stops at the first other character; no digits give 0.
// Values past the 32-bit range are held at its limits.
int32_t leadingNumber(std::string_view text);

// The text before the first NUL of a fixed slot.
std::string_view slotText(const char* slot, std::size_t width);

}  // namespace reception
