// Integer scaling of the layout measurements, rounding as Windows' MulDiv
// does: to the nearest integer, halves away from zero, through 64 bits.
#pragma once

#include <cstdint>
#include <limits>

namespace report_layout {

// n / d rounded half away from zero; d must not be 0.
constexpr std::int64_t divideRounded(std::int64_t n, std::int64_t d) {
    const bool negative = (n < 0) != (d < 0);
    const std::int64_t an = n < 0 ? -n : n;
    const std::int64_t ad = d < 0 ? -d : d;
    const std::int64_t q = (an + ad / 2) / ad;
    return negative ? -q : q;
}

// a × b / c for 32-bit operands; -1 for a divisor of 0 or a result outside
// 32 bits, as MulDiv answers.
constexpr std::int32_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return -1;
    const std::int64_t q = divideRounded(a * b, c);
    if (q > std::numeric_limits<std::int32_t>::max() ||
        q < -std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>(q);
}

}  // namespace report_layout
