#include "Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace reception {

std::string format(std::string_view fmt, ...) {
    const std::string pattern(fmt);  // vsnprintf needs the terminator
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, pattern.c_str(), args);
    va_end(args);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(out.data(), out.size(), pattern.c_str(), again);
        out.resize(static_cast<std::size_t>(size));
    }
    va_end(again);
    return out;
}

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

std::string_view slotText(const char* slot, std::size_t width) {
    const void* nul = std::memchr(slot, '\0', width);
    return std::string_view(slot, nul != nullptr ? static_cast<const char*>(nul) - slot : width);
}

}  // namespace reception
