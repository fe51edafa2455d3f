/*
 * Checks the text helpers that filter typed keys, replace and pad text, and format amounts. Most
 * of them change their first argument in place and return a bool or the display text, so the
 * checks compare the returned value and the changed argument separately. Texts are Shift_JIS
 * bytes, which matters wherever a width is given. Modes and switches are passed as one-character
 * strings such as "0" and "1".
 */
#include <gtest/gtest.h>

#include "ostrand/RuntimeError.h"
#include "ostrand/TextUtil.h"
#include "testsupport/Files.h"

namespace ostrand {
namespace {

using testsupport::sj;

TEST(ChkKeyAscii, SwitchesGateTheirClassesAndTwoKeysAreAlwaysRefused) {
    struct Case {
        int32_t key;
        bool passes;
    };
    // Switches: kana "0", digits "1", letters "0", symbols "0".
    const Case cases[] = {
        {'5', true}, {'A', false}, {'z', false}, {13, false},  {' ', true},  {8, true},
        {39, false}, {22, false},  {177, false}, {162, false}, {'#', false}, {0x8140, true},
    };
    for (const Case& c : cases) {
        // The key is passed by reference: a refused key becomes 0, an accepted one keeps its
        // value. Blank and backspace (8) pass although only the digit switch is on, and so does
        // the two-byte code 0x8140.
        int32_t key = c.key;
        EXPECT_EQ(vn_ChkKeyAscii(key, "0", "1", "0", "0"), c.passes) << c.key;
        EXPECT_EQ(key, c.passes ? c.key : 0) << c.key;
    }
    // With all four switches on the apostrophe is still refused, so no switch governs it.
    int32_t apostrophe = 39;
    EXPECT_FALSE(vn_ChkKeyAscii(apostrophe, "1", "1", "1", "1"));
}

TEST(Replace, FirstOrEveryOccurrence) {
    std::string all = "1,234,567";
    vn_Replace(all, ",", "", "1");
    EXPECT_EQ(all, "1234567");
    std::string first = "1,234,567";
    vn_Replace(first, ",", "", "0");
    EXPECT_EQ(first, "1234,567");
    std::string growing = "a";
    EXPECT_TRUE(vn_Replace(growing, "a", "aa", "1"));  // never loops on its own output
    EXPECT_EQ(growing, "aa");
    std::string unchanged = "abc";
    // An empty search text counts as success and changes nothing.
    EXPECT_TRUE(vn_Replace(unchanged, "", "x", "1"));
    EXPECT_EQ(unchanged, "abc");
}

TEST(SetStrB, PadsToByteWidthOrEmpties) {
    struct Case {
        std::string text, pad;
        int32_t width;
        std::string mode, expected;
        bool ok;
    };
    // Mode "1" pads on the left and "2" on the right, up to a width in bytes: 表ソ takes four bytes,
    // so width 5 leaves room for one "0". The second byte of both characters is 0x5C, the
    // backslash code, and must come through unchanged. A text wider than the field, a pad that is
    // not exactly one byte or an unknown mode fails and empties the text.
    const Case cases[] = {
        {"AB", "0", 5, "1", "000AB", true},
        {"AB", " ", 4, "2", "AB  ", true},
        {sj(u8"表ソ"), "0", 5, "1", "0" + sj(u8"表ソ"), true},
        {"AB", "0", 1, "1", "", false},
        {"AB", "00", 5, "1", "", false},
        {"AB", sj(u8"０"), 5, "1", "", false},
        {"AB", "0", 5, "3", "", false},
        {"AB", "0", 40000, "2", "AB" + std::string(39998, '0'), true},  // past 16 bits
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(vn_SetStrB(t, c.pad, c.width, c.mode), c.ok) << c.text << "/" << c.width;
        EXPECT_EQ(t, c.expected);
    }
}

TEST(SetStr, AddsCountOfCharacters) {
    std::string t = "AB";
    // The number is how many pads to add, not a final width: two characters plus three blanks give
    // five.
    EXPECT_TRUE(vn_SetStr(t, " ", 3, "2"));
    EXPECT_EQ(t, "AB   ");
    std::string wide = "AB";
    EXPECT_TRUE(vn_SetStr(wide, sj(u8"　"), 2, "1"));
    EXPECT_EQ(wide, sj(u8"　　") + "AB");
    std::string bad = "AB";
    EXPECT_FALSE(vn_SetStr(bad, "ab", 1, "1"));
    EXPECT_EQ(bad, "");
}

TEST(SetZeroSpace, NumericFieldsForRecords) {
    EXPECT_EQ(tz_SetZero("1,234", 7), "0001234");
    EXPECT_EQ(tz_SetZero("1,234", 0), "1234");
    // Commas are dropped before padding, but the eight digits left here exceed the width of 5, so
    // the input comes back with its commas.
    EXPECT_EQ(tz_SetZero("12,345,678", 5), "12,345,678");
    EXPECT_EQ(tz_SetSpace("1,234", 6), "  1234");
}

TEST(FormatComma, DisplayFormOfAmounts) {
    struct Case {
        std::string text, shown, textAfter;
    };
    // Fractions are cut towards minus infinity, so -1.5 gives -2 and 1234567.9 gives 1234567. The
    // rounding to four decimals comes before that: 0.99995 becomes 1.0000 and shows as 1, not 0.
    const Case cases[] = {
        {"1234567.9", "1,234,567", "1234567"},
        {"-1.5", "-2", "-2"},
        {"  ", "", "  "},
        {"-", "-", "-"},
        // No number, behind a minus sign or not, or beyond the fixed-point
        // range: trimmed as it stands, never a run-time error.
        {" ABCDEFG ", "ABCDEFG", " ABCDEFG "},
        {"12a4567", "12a4567", "12a4567"},
        {"abc", "abc", "abc"},
        {" 1,000 ", "1,000", "1000"},
        {"-1-2", "-1-2", "-1-2"},
        {"0.99995", "1", "1"},  // rounded at the fourth decimal first
        {"-922337203685477", "-922,337,203,685,477", "-922337203685477"},
        {sj(u8"あいうえ"), sj(u8"あいうえ"), sj(u8"あいうえ")},
        {" -x ", "-x", " -x "},
        {"-abc", "-abc", "-abc"},
        {"-12a", "-12a", "-12a"},
        {"1000000000000000", "1000000000000000", "1000000000000000"},
        {" -99999999999999999999 ", "-99999999999999999999", " -99999999999999999999 "},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        // On success the argument is left holding the plain number and the grouped form is
        // returned. Otherwise the argument keeps even its blanks, and only the returned text is
        // trimmed.
        EXPECT_EQ(tz_FormatComma(t), c.shown) << c.text;
        EXPECT_EQ(t, c.textAfter) << c.text;
    }
}

}  // namespace
}  // namespace ostrand
