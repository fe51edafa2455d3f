// Checking that every byte of a text belongs to one of the chosen character
// classes (the C locale's classes, plus half-width katakana).
#include <array>

#include "Brn_String.h"

namespace {

struct ByteRange {
    unsigned char first;
    unsigned char last;
};

struct CharClass {
    int32_t flag;
    std::array<ByteRange, 4> ranges;  // unused ranges are {1, 0}: empty
};

constexpr ByteRange kNone{1, 0};

constexpr std::array<CharClass, 10> kClasses{{
    {0x001, {{{0x00, 0x1F}, {0x7F, 0x7F}, kNone, kNone}}},                // control
    {0x002, {{{0x20, 0x7E}, kNone, kNone, kNone}}},                       // printable
    {0x004, {{{0x09, 0x0D}, {0x20, 0x20}, kNone, kNone}}},                // white space
    {0x008, {{{0x21, 0x7E}, kNone, kNone, kNone}}},                       // graphic
    {0x010, {{{0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E}}}},  // punctuation
    {0x020, {{{0x41, 0x5A}, {0x61, 0x7A}, kNone, kNone}}},                // letter
    {0x040, {{{0x41, 0x5A}, kNone, kNone, kNone}}},                       // upper case
    {0x080, {{{0x61, 0x7A}, kNone, kNone, kNone}}},                       // lower case
    {0x100, {{{0x30, 0x39}, kNone, kNone, kNone}}},                       // digit
    {0x200, {{{0xA1, 0xDF}, kNone, kNone, kNone}}},                       // half-width katakana
}};

bool belongs(const CharClass& cls, unsigned char byte) {
    for (const ByteRange& range : cls.ranges) {
        if (byte >= range.first && byte <= range.last) return true;
    }
    return false;
}

}  // namespace

TZ_EXPORT int32_t BNS_ChkString(int32_t flags, const char* bytes, int32_t length) {
    if (flags == 0 || length < 1 || bytes == nullptr) return -1;
    for (int32_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        bool chosen = false;
        bool accepted = false;
        for (const CharClass& cls : kClasses) {
            if ((flags & cls.flag) == 0) continue;
            chosen = true;
            accepted = accepted || belongs(cls, byte);
        }
        if (!chosen) return -1;
        if (!accepted) return -2;
    }
    return 0;
}
