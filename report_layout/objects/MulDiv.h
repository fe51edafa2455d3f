// Scaling of integers as the layout measurements need it: a × b / c in 64
// bits, rounded half away from zero; a divisor of 0 gives -1.
#pragma once

#include <cstdint>

namespace report_layout::objects {

inline std::int32_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return -1;
    const std::int64_t p = a * b;
    const bool negative = (p < 0) != (c < 0);
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t ac = c < 0 ? -c : c;
    const std::int64_t q = (ap + ac / 2) / ac;
    return static_cast<std::int32_t>(negative ? -q : q);
}

}  // namespace report_layout::objects
