// Numbers read from the leading digits of a text, as the C library's atoi
// reads them, for the settings and record fields that the system has always
// read that way.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// White space and one sign in front, then the digits up to the first other
// character; a text without leading digits reads as 0. Values past the
// 32-bit range are held at its limits.
int32_t leadingNumber(std::string_view text);

}  // namespace platform
