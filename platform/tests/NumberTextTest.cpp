#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>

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
