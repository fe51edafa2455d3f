#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using platform::leadingNumber;

TEST(LeadingNumber, ReadsLikeAtoi) {
    EXPECT_EQ(leadingNumber("  42x"), 42);
    EXPECT_EQ(leadingNumber("-7"), -7);
    EXPECT_EQ(leadingNumber("+7"), 7);
    EXPECT_EQ(leadingNumber("\t\n 5"), 5);
    EXPECT_EQ(leadingNumber(" "), 0);
    EXPECT_EQ(leadingNumber(""), 0);
    EXPECT_EQ(leadingNumber("x1"), 0);
    EXPECT_EQ(leadingNumber("- 1"), 0);
    EXPECT_EQ(leadingNumber("99999999999"), INT32_MAX);
    EXPECT_EQ(leadingNumber("-99999999999"), INT32_MIN);
    EXPECT_EQ(leadingNumber("-2147483648"), INT32_MIN);
}

// Four-decimal fixed point: the grammar with and without digit groups, the
// rounding past the fourth decimal and the edges of the 64-bit range.
TEST(Fixed4Units, ReadsDecimalNumbersExactly) {
    using platform::DigitGroups;
    constexpr int64_t kMax = INT64_MAX;
    const struct {
        const char* text;
        DigitGroups groups;
        std::optional<int64_t> units;  // nullopt: no number
        bool overflows = false;
    } cases[] = {
        {"12", DigitGroups::Refused, 120000},
        {"-.5", DigitGroups::Refused, -5000},
        {"+5.", DigitGroups::Refused, 50000},
        {"0.00005", DigitGroups::Refused, 0},
        {"0.00015", DigitGroups::Refused, 2},
        {"0.000051", DigitGroups::Refused, 1},
        {"-0.00025", DigitGroups::Refused, -2},
        {"1,234", DigitGroups::Refused, std::nullopt},
        {"1,234", DigitGroups::Allowed, 12340000},
        {",1,2.5", DigitGroups::Allowed, 125000},
        {"1.2,3", DigitGroups::Allowed, std::nullopt},
        {",", DigitGroups::Allowed, std::nullopt},
        {".", DigitGroups::Refused, std::nullopt},
        {"+", DigitGroups::Refused, std::nullopt},
        {"--1", DigitGroups::Refused, std::nullopt},
        {"1.2.3", DigitGroups::Refused, std::nullopt},
        {"1e5", DigitGroups::Refused, std::nullopt},
        {" 1", DigitGroups::Refused, std::nullopt},
        {"\xef\xbc\x91", DigitGroups::Refused, std::nullopt},  // a full-width one
        {"12345678901234.5678", DigitGroups::Refused, 123456789012345678},
        {"922337203685477.5807", DigitGroups::Refused, kMax},
        {"-922337203685477.5807", DigitGroups::Refused, -kMax},
        {"922,337,203,685,477.58065", DigitGroups::Allowed, kMax - 1},
        {"922337203685477.5808", DigitGroups::Refused, std::nullopt, true},
        {"922337203685477.58075", DigitGroups::Refused, std::nullopt, true},
        {"1,000,000,000,000,000", DigitGroups::Allowed, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const std::optional<platform::DecimalText> number =
            platform::splitDecimal(c.text, c.groups);
        ASSERT_EQ(number.has_value(), c.units.has_value() || c.overflows) << c.text;
        if (number) {
            EXPECT_EQ(platform::fixed4Units(*number), c.units) << c.text;
        }
    }
}
