#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Brn_String.h"

namespace {

constexpr double kUntouched = 999.5;

struct PackCase {
    std::string bytes;
    int32_t halfBytes;
    int32_t status;
    double value;
};

TEST(PackedDecimal, ReadsDigitsAndSign) {
    const PackCase cases[] = {
        {"\x12\x3C", 4, 0, 123.0},
        {"\x12\x3D", 4, 0, -123.0},
        {"\x12\x3F", 4, 0, 123.0},
        {"\x12\x3A", 4, -7, kUntouched},
        {"\x01\x23\x4F", 6, 0, 1234.0},
        {"\x1A\x3C", 4, -7, kUntouched},  // a digit above 9
        {"\x12\xFC", 3, 0, 12.0},         // even digit count: high half of the sign byte unread
        {"\x1C", 2, 0, 1.0},
        {"\x1C", 1, -1, kUntouched},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "half-bytes " << c.halfBytes);
        double value = kUntouched;
        EXPECT_EQ(BNS_PackToBin(c.halfBytes, c.bytes.data(), &value), c.status);
        EXPECT_EQ(value, c.value);
    }
}

// The field is read in a 128-half-byte work area: longer fields are refused
// before a byte is read.
TEST(PackedDecimal, LengthIsBoundedBy128HalfBytes) {
    std::vector<char> packed(64, '\x11');
    packed.back() = '\x1C';
    double value = kUntouched;
    EXPECT_EQ(BNS_PackToBin(128, packed.data(), &value), 0);
    EXPECT_DOUBLE_EQ(value, 1.111111111111111e126);
    value = kUntouched;
    EXPECT_EQ(BNS_PackToBin(129, packed.data(), &value), -1);
    EXPECT_EQ(BNS_PackToBin(100000, packed.data(), &value), -1);
    EXPECT_EQ(value, kUntouched);
}

struct ReadCase {
    int32_t size;
    const char* text;
    int32_t status;
    double value;
};

TEST(NumberRead, WholeNumbersWithLeadingBlanksAndOneMinus) {
    const ReadCase cases[] = {
        {8, "   123", 0, 123.0},    {8, "-45", 0, -45.0},       {8, "", 0, 0.0},
        {8, "    ", 0, 0.0},        {8, "0042", 0, 42.0},       {8, "12 ", -7, kUntouched},
        {8, "1.5", -7, kUntouched}, {8, "--4", -7, kUntouched}, {8, "-4-5", -7, kUntouched},
        {8, "4-", -7, kUntouched},  {8, "-", -7, kUntouched},   {8, "12-3", 0, -3.0},
        {8, " +1", -7, kUntouched}, {8, "1a", -7, kUntouched},  {3, "123", -1, kUntouched},
        {3, "12", 0, 12.0},         {3, "  ", 0, 0.0},          {1, "", 0, 0.0},
        {0, "", -1, kUntouched},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " text '" << c.text << "'");
        double value = kUntouched;
        EXPECT_EQ(BNS_AscToBin(c.size, c.text, &value), c.status);
        EXPECT_EQ(value, c.value);
    }
}

// The reader never looks past the field's size nor copies more than its
// 128-byte work area holds.
TEST(NumberRead, LongAndUnterminatedTextsAreRefused) {
    double value = kUntouched;
    const std::vector<char> unterminated(8, '1');  // exactly the field, no terminator
    EXPECT_EQ(BNS_AscToBin(8, unterminated.data(), &value), -1);

    std::string longest(127, '0');
    longest.back() = '7';
    EXPECT_EQ(BNS_AscToBin(500, longest.c_str(), &value), 0);
    EXPECT_EQ(value, 7.0);

    value = kUntouched;
    const std::string tooLong(128, '1');
    EXPECT_EQ(BNS_AscToBin(500, tooLong.c_str(), &value), -1);
    EXPECT_EQ(value, kUntouched);
}

TEST(NumberWrite, FormatsWithoutDecimalsWhenItFits) {
    std::string out(40, '#');
    EXPECT_EQ(BNS_BinToAsc(1234.0, 5, out.data()), 0);
    EXPECT_EQ(out.substr(0, 6), std::string("1234\0#", 6));

    out.assign(40, '#');
    EXPECT_EQ(BNS_BinToAsc(1234.0, 4, out.data()), -1);
    EXPECT_EQ(out, std::string(40, '#'));

    EXPECT_EQ(BNS_BinToAsc(-17.0, 4, out.data()), 0);
    EXPECT_STREQ(out.c_str(), "-17");
    EXPECT_EQ(BNS_BinToAsc(12.4, 3, out.data()), 0);
    EXPECT_STREQ(out.c_str(), "12");
}

// Thirty-one characters fit the 32-byte work area; a longer number is
// refused even when the caller's buffer could hold it.
TEST(NumberWrite, NumbersLongerThan31CharactersAreRefused) {
    std::string out(64, '#');
    EXPECT_EQ(BNS_BinToAsc(1e30, 64, out.data()), 0);
    EXPECT_EQ(out.find('\0'), 31u);

    out.assign(64, '#');
    EXPECT_EQ(BNS_BinToAsc(-1e30, 64, out.data()), -1);  // the sign makes 32
    EXPECT_EQ(BNS_BinToAsc(-1e300, 64, out.data()), -1);
    EXPECT_EQ(out, std::string(64, '#'));
}

}  // namespace
