/*
 * Runs BNS_ChkString over a table of flag masks and byte strings, then over short texts with the
 * length varied. The expected statuses separate a byte outside the chosen classes (-2) from a call
 * that cannot be judged (-1), such as one whose flags name no known class.
 */
#include <gtest/gtest.h>

#include <string>

#include "Brn_String.h"

namespace {

struct ClassCase {
    int32_t flags;
    // A std::string because a case may contain NUL bytes; the length passed comes from size(), not
    // from a terminator.
    std::string bytes;
    int32_t status;
};

TEST(CharClass, AcceptsBytesOfAnyChosenClass) {
    const ClassCase cases[] = {
        {0x100, "0123456789", 0},
        {0x100, "0123A56789", -2},
        {0x140, "0123A56789", 0},
        {0x180, "0123A56789", -2},
        {0x020, "AbZz", 0},
        {0x040, "AbZz", -2},
        {0x080, "bz", 0},
        {0x001, std::string("\x00\x1F\x7F", 3), 0},
        {0x001, " ", -2},
        {0x002, " ~", 0},
        {0x002, "\x7F", -2},
        {0x004, "\t\r ", 0},
        {0x008, " ", -2},
        {0x010, "!/:@[`{~", 0},
        {0x010, "0", -2},
        {0x200, "\xA1\xB1\xDF", 0},
        {0x200, "\xA0", -2},
        {0x200, "\xB1\x95\x5C", -2},  // a double-byte character never passes
        {0x3FF, "\x80", -2},
        {0x3FF, "\xE0", -2},
        {0x400, "0", -1},  // no class among the flags
        {0x500, "0", 0},   // unknown bits beside a known class are ignored
        {0x000, "0", -1},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << c.flags << " text " << c.bytes);
        EXPECT_EQ(BNS_ChkString(c.flags, c.bytes.data(), static_cast<int32_t>(c.bytes.size())),
                  c.status);
    }
}

TEST(CharClass, ChecksExactlyTheGivenLength) {
    EXPECT_EQ(BNS_ChkString(0x100, "12AB", 2), 0);
    // The third byte, 'A' (0x41), now falls within the length and lies outside the digits 0x30 to
    // 0x39.
    EXPECT_EQ(BNS_ChkString(0x100, "12AB", 3), -2);
    EXPECT_EQ(BNS_ChkString(0x100, "12", 0), -1);
    EXPECT_EQ(BNS_ChkString(0x100, nullptr, 2), -1);
}

}  // namespace
