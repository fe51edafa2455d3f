#include "Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

std::string_view slotText(const char* slot, std::size_t width) {
    const void* nul = std::memchr(slot, '\0', width);
    return std::string_view(slot, nul != nullptr ? static_cast<const char*>(nul) - slot : width);
}

}  // namespace reception
