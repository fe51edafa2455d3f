// Filling a text with one character up to the width of its buffer.
#include <cstring>

#include "Brn_String.h"

namespace {

// The longest text that right-justifying moves.
constexpr size_t kMaxMovedText = 511;

// Length of `text` when the arguments allow padding it to `width`: the fill is
// one character and the text, terminator included, fits in `width` bytes
// with room to spare or exactly. -1 otherwise.
int32_t paddableLength(const char* fill, int32_t width, const char* text) {
    if (fill == nullptr || text == nullptr || width < 1) return -1;
    if (strnlen(fill, 2) != 1) return -1;
    const size_t length = strnlen(text, static_cast<size_t>(width));
    if (length >= static_cast<size_t>(width)) return -1;
    return static_cast<int32_t>(length);
}

}  // namespace

TZ_EXPORT int32_t BNS_SetStrBack(const char* fill, int32_t width, char* text) {
    const int32_t length = paddableLength(fill, width, text);
    if (length < 0) return -1;
    std::memset(text + length, fill[0], static_cast<size_t>(width - 1 - length));
    text[width - 1] = '\0';
    return 0;
}

TZ_EXPORT int32_t BNS_SetStrFront(const char* fill, int32_t width, char* text) {
    const int32_t length = paddableLength(fill, width, text);
    if (length < 0 || static_cast<size_t>(length) > kMaxMovedText) return -1;
    char saved[kMaxMovedText + 1];
    std::memcpy(saved, text, static_cast<size_t>(length) + 1);
    const int32_t lead = width - 1 - length;
    std::memset(text, fill[0], static_cast<size_t>(lead));
    std::memcpy(text + lead, saved, static_cast<size_t>(length) + 1);
    return 0;
}
