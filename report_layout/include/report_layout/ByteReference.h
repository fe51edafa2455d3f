// Caller memory lent to an object property for one call (the image's
// `DIBData`): the address and the number of bytes that may be read or
// written there. It travels in a by-reference value.
#pragma once

#include <cstdint>

namespace report_layout {

struct ByteReference {
    std::uint8_t* data = nullptr;  // null: no buffer (a put removes the picture)
    std::int32_t size = 0;
};

}  // namespace report_layout
