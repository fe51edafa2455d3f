/*
 * Converts the program's UTF-8 texts to CP932 and offers small helpers for trimming, slicing and
 * counting such bytes.
 */
#include "ostrand/Sjis.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Cp932.h"

namespace ostrand {

std::string sjis(std::u8string_view utf8) {
    const std::optional<std::string> bytes = platform::utf8ToCp932(
        std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    // A text CP932 cannot express ends the program.
    if (!bytes) std::abort();
    return *bytes;
}

std::string trimBlanks(std::string_view text) { return std::string(blankTrimmed(text)); }

std::string_view beforeNul(const char* slot, std::size_t width) {
    // The view points into the slot and must not outlive it.
    return {slot, ::strnlen(slot, width)};
}

std::size_t cp932CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += platform::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return count;
}

}  // namespace ostrand
