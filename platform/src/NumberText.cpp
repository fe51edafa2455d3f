#include "platform/NumberText.h"

#include <algorithm>
#include <limits>

namespace platform {

int32_t leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), kLimit);
    if (negative) return static_cast<int32_t>(-n);
    return static_cast<int32_t>(std::min<int64_t>(n, kLimit - 1));
}

}  // namespace platform
