/*
 * Turns UTF-8 texts into code page 932, formats printf-style and reads fixed-width slots without
 * running past them.
 */
#include "Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Cp932.h"

namespace reception {

std::string cp932Text(std::string_view utf8) {
    if (std::optional<std::string> cp932 = platform::utf8ToCp932(utf8)) return std::move(*cp932);
    std::fprintf(stderr, "Tz_Data_Read_HF: no code page 932 form for the text \"%.*s\"\n",
                 static_cast<int>(utf8.size()), utf8.data());
    std::abort();
}

std::string format(std::string_view fmt, ...) {
    const std::string pattern(fmt);  // vsnprintf needs the terminator
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, pattern.c_str(), args);
    va_end(args);
    std::string out;
    if (size > 0) {
        // One byte more for the terminator, cut off below: a result of 5 bytes is written into 6.
        out.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(out.data(), out.size(), pattern.c_str(), again);
        out.resize(static_cast<std::size_t>(size));
    }
    va_end(again);
    return out;
}

std::string_view slotText(const char* slot, std::size_t width) {
    const void* nul = std::memchr(slot, '\0', width);
    // A slot without a NUL gives its full width; the view points into the slot.
    return std::string_view(slot, nul != nullptr ? static_cast<const char*>(nul) - slot : width);
}

}  // namespace reception
