// Amounts in cells: the plain and shown texts of fixed-point values, and
// what a cell's text counts as.
#include "entry/AmountText.h"

#include <gtest/gtest.h>

namespace ostrand::entry {
namespace {

TEST(AmountText, PlainAndShownTextsAndCellValues) {
    EXPECT_EQ(plainAmountText(-125000), "-12.5");
    EXPECT_EQ(plainAmountText(3000000), "300");
    EXPECT_EQ(plainAmountText(1), "0.0001");
    EXPECT_EQ(shownAmount(-125000), "-13");
    EXPECT_EQ(shownAmount(int64_t{1234567} * 10000), "1,234,567");
    EXPECT_EQ(cellAmount(" 1,000 "), int64_t{1000} * 10000);
    EXPECT_FALSE(cellAmount("1-"));
}

}  // namespace
}  // namespace ostrand::entry
