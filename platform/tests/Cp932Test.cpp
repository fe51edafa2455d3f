/*
 * Checks the conversion between Windows-31J bytes and UTF-8 in both directions, and the cutting of
 * such bytes to a width counted in bytes. A conversion gives nullopt when a character has no
 * counterpart or is incomplete, while the cutting functions leave out a character that does not
 * fit whole.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::cp932FitToWidth;
using platform::cp932PrefixLength;
using platform::cp932ToUtf8;
using platform::utf8ToCp932;

// In C++20 a u8 literal consists of char8_t, which does not convert to std::string, so its bytes
// are read through a char pointer.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Mapping {
    const char* name;
    std::string cp932;
    std::string utf8;
};

// Characters where Windows-31J differs from plain Shift-JIS or where a
// trail byte is 0x5C.
TEST(Cp932, MapsTheAwkwardCorners) {
    const Mapping cases[] = {
        {"ascii backslash and tilde", "\\~", "\\~"},
        {"half-width kana", "\xB1\xDF", u8(u8"ｱﾟ")},
        {"hyou, trail 5C", "\x95\x5C", u8(u8"表")},
        {"so, trail 5C", "\x83\x5C", u8(u8"ソ")},
        {"horizontal bar, trail 5C", "\x81\x5C", u8(u8"―")},
        {"wave dash as fullwidth tilde", "\x81\x60", u8(u8"～")},
        {"minus as fullwidth hyphen-minus", "\x81\x7C", u8(u8"－")},
        {"NEC circled one", "\x87\x40", u8(u8"①")},
        {"IBM extension taka", "\xFB\xFC", u8(u8"髙")},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.name;
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932) << c.name;
    }
}

TEST(Cp932, RefusesWhatHasNoForm) {
    EXPECT_EQ(cp932ToUtf8("\xA0"), std::nullopt) << "no character at A0";
    EXPECT_EQ(cp932ToUtf8("\x85\x40"), std::nullopt) << "unassigned row";
    EXPECT_EQ(cp932ToUtf8("ab\x95"), std::nullopt) << "lead byte without trail";
    EXPECT_EQ(utf8ToCp932(u8(u8"😀")), std::nullopt) << "emoji";
    EXPECT_EQ(utf8ToCp932(u8(u8"한")), std::nullopt) << "hangul";
    EXPECT_EQ(utf8ToCp932("\xC3"), std::nullopt) << "broken UTF-8";
}

TEST(Cp932, CutNeverSplitsACharacter) {
    // The literal is split because a hex escape takes in every hex digit after it: \x5CB would be
    // read as one escape.
    const std::string text =
        "A\x95\x5C"
        "B\x83\x5C";  // A表Bソ
    // At width 5, A, 表 and B take 1 + 2 + 1 = 4 bytes and ソ would need two more, so the prefix is
    // 4 and one space fills the rest. Width 8 goes past the end: 6 bytes and two spaces.
    const struct {
        std::size_t width;
        std::size_t prefix;
        std::string fitted;
    } cases[] = {
        {0, 0, ""},
        {1, 1, "A"},
        {2, 1, "A "},
        {3, 3, "A\x95\x5C"},
        {5, 4,
         "A\x95\x5C"
         "B "},
        {6, 6, text},
        {8, 6, text + "  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932PrefixLength(text, c.width), c.prefix) << c.width;
        EXPECT_EQ(cp932FitToWidth(text, c.width), c.fitted) << c.width;
    }
    EXPECT_EQ(cp932PrefixLength("\xB1\xB2\xB3", 2), 2u) << "half-width kana are one byte";
    EXPECT_EQ(cp932PrefixLength("a\x95", 5), 1u) << "a cut-off lead byte is not kept";
}

}  // namespace
